// Avatar pictures fetched over the engine's HTTP client from a loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/core/TextureLoaderManager.h"
#include "server/storage/StaticFileServer.h"

namespace {

// A square PNG of the given side. The tests tell pictures apart by width alone, so Png(5) must
// arrive as a texture 5 wide.
std::string Png(int size) {
    engine::Texture tex(size, size);
    std::vector<uint8_t> bytes;
    tex.EncodePng(bytes);
    return {bytes.begin(), bytes.end()};
}

TEST(TextureLoaderHttp, PicturesComeOverHttpOnceAndFailuresDeliverNothing) {
    engine::testing::Harness harness;
    engine::SaveStore::UseMemory();
    testsrv::StaticFileServer server;
    ASSERT_TRUE(server.Start());
    server.SetFile("/u9/picture", Png(5), "image/png");
    server.FailWith("/u404/picture", 404);
    server.SetFile("/junk/picture", "not an image");

    auto* loader = engine::GameObject::Create("loader")->AddComponent<Quofen::TextureLoaderManager>();
    loader->Initialize();
    loader->SetPictureBaseUrl(server.BaseUrl() + "/");
    std::vector<int> delivered;
    // Dereferences the texture without a null check, so a failed download must not call back at
    // all; a null delivery would crash the test here instead of adding an entry.
    auto record = [&delivered](Quofen::TextureLoaderManager::TexturePtr t) { delivered.push_back(t->width()); };

    loader->DownloadAvatar("u9", record);
    loader->DownloadAvatar("u9", record);  // already on its way
    loader->DownloadAvatar("u404", record);
    loader->DownloadAvatar("junk", record);
    // True while at least one of the three addresses is in flight. Fetches are looked up by full
    // URL, hence the trip through PictureUrl.
    auto fetching = [&] {
        for (const char* id : {"u9", "u404", "junk"})
            if (loader->IsFetching(loader->PictureUrl(id))) return true;
        return false;
    };
    // Replies come in real time from another socket, so the wait is bounded by the wall clock; a
    // hung request ends the loop and fails the check below it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetching() && std::chrono::steady_clock::now() < end) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(fetching());
    EXPECT_EQ(delivered, (std::vector<int>{5}));
    EXPECT_EQ(server.RequestCount("/u9/picture"), 1);
    auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    // The recorded target keeps the query string, although the files were registered by path only.
    EXPECT_NE(requests.front().Target.find("/picture?type=large"), std::string::npos);

    loader->DownloadAvatar("u9", record);  // from memory now
    // Checked without a step in between: a cached picture is delivered inside the call itself.
    EXPECT_EQ(delivered, (std::vector<int>{5, 5}));
    EXPECT_EQ(server.RequestCount("/u9/picture"), 1);
}

}  // namespace
