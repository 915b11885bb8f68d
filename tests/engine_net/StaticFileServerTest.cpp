/*
 * Checks that the test file server serves the folder it is given and answers 404 for paths that
 * lead out of it. Real files are laid out in a temporary folder and fetched through the HTTP
 * client.
 */
#include "server/storage/StaticFileServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/net/HttpClient.h"

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResultKind;

namespace {

TEST(StaticFileServerTest, ServesItsFolderButNothingOutsideIt) {
    auto base = std::filesystem::temp_directory_path() / ("tessiro-storage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "root" / "Music");
    std::ofstream(base / "root" / "Music" / "a.ogg") << "audio";
    std::ofstream(base / "secret.txt") << "outside";
    // The link's own path lies inside the root, so only following it reveals that its target does
    // not.
    std::filesystem::create_symlink(base / "secret.txt", base / "root" / "link.txt");

    testsrv::StaticFileServer server(base / "root");
    ASSERT_TRUE(server.Start());
    HttpClient client;

    auto served = client.SendAndWait(HttpRequest::Get(server.BaseUrl() + "/Music/a.ogg"));
    EXPECT_EQ(served.Kind, HttpResultKind::Success);
    EXPECT_EQ(served.Body, "audio");
    // The escaped form of a path is decoded before it is looked up.
    EXPECT_EQ(client.SendAndWait(HttpRequest::Get(server.BaseUrl() + "/Music%2Fa.ogg?alt=media")).Body, "audio");
    // Requests keep the target as it was sent, while counts go by the decoded path without its
    // query, so both fetches count for one file.
    EXPECT_EQ(server.Requests().back().Target, "/Music%2Fa.ogg?alt=media");
    EXPECT_EQ(server.RequestCount("/Music/a.ogg"), 2);

    // Parent steps, plain and escaped, the link, and a folder instead of a file.
    for (const char* path : {"/../secret.txt", "/Music/..%2F..%2Fsecret.txt", "/link.txt", "/Music"}) {
        auto r = client.SendAndWait(HttpRequest::Get(server.BaseUrl() + path));
        EXPECT_EQ(r.StatusCode, 404) << path;
        EXPECT_EQ(r.Body.find("outside"), std::string::npos) << path;
    }
    server.Stop();
    std::filesystem::remove_all(base);
}

}  // namespace
