/*
 * Checks that the remote config service turns a fetched JSON object into typed values, and that a
 * fetch which goes wrong leaves the active values as they were. A local HTTP server plays the
 * remote end, while one HttpClient, pumped by the test itself, moves the transfers along and hands
 * back the outcomes. So a test starts a fetch, pumps until the client is idle and then reads the
 * getters. Local file sources report through the same pump and the same callback.
 */
#include "services/analytics/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "server/storage/StaticFileServer.h"
#include "services/TempFolder.h"

using namespace std::chrono_literals;
using services::analytics::FetchOutcome;
using services::analytics::RemoteConfigService;
using services::analytics::RemoteConfigSettings;

namespace {

// The entries mix JSON strings with a bare number, a bool, an object and a null, so both ways of
// reading a value are exercised. 4294967297 is 2^32 + 1: a reader that narrowed to 32 bits would
// give 1 and be caught.
constexpr const char* CONFIG = R"({"EventXMasEnable":"TRUE","InterstitialMaxTimePlay":"4294967297",
    "MusicTimeLatency":"0.05","QUpdateMinVersion":"1.2.0","SongIndex":3,"Album_AdsUnlockAll":false,
    "LocalizeSupport":{"langs":["en"]},"Unused":null})";

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.Start());
        server.SetFile("/config.json", CONFIG);
    }

    RemoteConfigSettings Http(const std::string& path) {
        RemoteConfigSettings s;
        s.Source = server.BaseUrl() + path;
        // The stalled path has to end by itself, so this stays far below the 5 s that Fetch is
        // willing to pump.
        s.Timeout = 300ms;
        return s;
    }

    // Starts a fetch and pumps until its outcome arrives.
    std::optional<FetchOutcome> Fetch(RemoteConfigService& service) {
        // The callback writes to this local, so the pumping below has to finish the fetch before
        // the function returns.
        std::optional<FetchOutcome> outcome;
        service.FetchAndActivate([&](FetchOutcome o) { outcome = o; });
        EXPECT_FALSE(outcome.has_value()) << "outcome must come through the pump";
        // A fatal assertion needs a void function, hence EXPECT here. If no outcome came, nullopt
        // goes back and the caller's comparison with Completed or Failed fails.
        EXPECT_TRUE(http.RunUntilIdle(5s));
        return outcome;
    }

    testsrv::StaticFileServer server;
    engine::net::HttpClient http;
    servicestest::TempFolder folder;
};

TEST_F(RemoteConfigServiceTest, FetchActivatesTypedValues) {
    RemoteConfigService service(http, Http("/config.json"));
    EXPECT_EQ(service.GetString("EventXMasEnable"), "");

    EXPECT_EQ(Fetch(service), FetchOutcome::Completed);

    EXPECT_EQ(service.GetBool("EventXMasEnable"), true);
    EXPECT_EQ(service.GetLong("InterstitialMaxTimePlay"), 4294967297LL);
    // 0.05 has no exact binary form. Narrowing the double to float first gives the same nearest
    // float as the literal 0.05f, so equality is exact.
    EXPECT_EQ(static_cast<float>(*service.GetDouble("MusicTimeLatency")), 0.05f);
    EXPECT_EQ(service.GetString("QUpdateMinVersion"), "1.2.0");
    // Values that were not JSON strings read as their JSON text.
    EXPECT_EQ(service.GetLong("SongIndex"), 3);
    EXPECT_EQ(service.GetBool("Album_AdsUnlockAll"), false);
    EXPECT_EQ(service.GetString("LocalizeSupport"), R"({"langs":["en"]})");
    // Absent and null keys read as empty text: false as a bool, unreadable as a number.
    for (const char* key : {"Unused", "NoSuchKey"}) {
        EXPECT_EQ(service.GetString(key), "");
        EXPECT_EQ(service.GetBool(key), false);
        EXPECT_EQ(service.GetLong(key), std::nullopt);
    }
    // CONFIG holds eight entries. The null one is not listed as a key, which leaves seven.
    EXPECT_EQ(service.GetKeys().size(), 7u);
}

TEST_F(RemoteConfigServiceTest, EveryKindOfBadAnswerFails) {
    server.SetFile("/broken.json", "{not json");
    // Valid JSON, yet refused: the top level has to be an object, since the values are looked up
    // by key.
    server.SetFile("/list.json", R"(["a","b"])");
    server.FailWith("/down.json", 500);
    server.Stall("/stall.json");
    // 6 + 2000 + 2 characters make 2008 bytes, over the limit of 1000 set below. The JSON is well
    // formed, so size is the one thing wrong with it.
    server.SetFile("/huge.json", "{\"k\":\"" + std::string(2000, 'x') + "\"}");

    for (const char* path : {"/broken.json", "/list.json", "/down.json", "/missing.json", "/stall.json", "/huge.json"}) {
        RemoteConfigSettings settings = Http(path);
        settings.MaxBytes = 1000;
        // A fresh service for each path, so an empty key list shows that the bad answer activated
        // nothing.
        RemoteConfigService service(http, settings);
        EXPECT_EQ(Fetch(service), FetchOutcome::Failed) << path;
        EXPECT_TRUE(service.GetKeys().empty()) << path;
    }
}

TEST_F(RemoteConfigServiceTest, FailedRefetchLeavesEarlierValuesActive) {
    RemoteConfigService service(http, Http("/config.json"));
    ASSERT_EQ(Fetch(service), FetchOutcome::Completed);
    server.FailWith("/config.json", 503);

    // Failed describes the latest attempt, while the getters go on serving the last config that
    // was activated.
    EXPECT_EQ(Fetch(service), FetchOutcome::Failed);
    EXPECT_EQ(service.GetBool("EventXMasEnable"), true);
}

TEST_F(RemoteConfigServiceTest, CancelEndsARunningFetchAsCancelled) {
    server.Stall("/config.json");
    RemoteConfigService service(http, Http("/config.json"));
    std::vector<FetchOutcome> outcomes;
    service.FetchAndActivate([&](FetchOutcome o) { outcomes.push_back(o); });
    // This call arrives while the first fetch is still open. Both callers are owed an outcome,
    // which is why Cancelled is expected twice.
    service.FetchAndActivate([&](FetchOutcome o) { outcomes.push_back(o); });
    http.Pump();
    EXPECT_TRUE(service.IsFetching());

    service.CancelFetch();
    // CancelFetch does not call back from inside itself; the outcomes wait until the client is
    // pumped.
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(http.RunUntilIdle(2s));

    EXPECT_EQ(outcomes, (std::vector<FetchOutcome>{FetchOutcome::Cancelled, FetchOutcome::Cancelled}));
    EXPECT_FALSE(service.IsFetching());
}

TEST_F(RemoteConfigServiceTest, LocalFileSource) {
    auto file = folder.Path() / "remote.json";
    std::ofstream(file) << R"({"FirstSongID":"12"})";
    for (std::string source : {file.string(), "file://" + file.string()}) {
        RemoteConfigService service(http, RemoteConfigSettings{source});
        EXPECT_EQ(Fetch(service), FetchOutcome::Completed) << source;
        EXPECT_EQ(service.GetLong("FirstSongID"), 12);
    }

    RemoteConfigService missing(http, RemoteConfigSettings{(folder.Path() / "none.json").string()});
    EXPECT_EQ(Fetch(missing), FetchOutcome::Failed);
    RemoteConfigService unset(http, RemoteConfigSettings{});
    EXPECT_EQ(Fetch(unset), FetchOutcome::Failed);

    // The file exists and would load, but the cancel comes before the first pump. The outcome is
    // Cancelled and the file's value is not activated.
    RemoteConfigService cancelled(http, RemoteConfigSettings{file.string()});
    std::vector<FetchOutcome> outcomes;
    cancelled.FetchAndActivate([&](FetchOutcome o) { outcomes.push_back(o); });
    cancelled.CancelFetch();
    EXPECT_TRUE(http.RunUntilIdle(1s));
    EXPECT_EQ(outcomes, std::vector<FetchOutcome>{FetchOutcome::Cancelled});
    EXPECT_EQ(cancelled.GetString("FirstSongID"), "");
}

TEST_F(RemoteConfigServiceTest, DestroyedServiceIsNotCalledBack) {
    // The delay keeps the answer on its way when the first inner block ends, so that service is
    // destroyed in mid-fetch.
    server.Delay("/config.json", 50ms);
    bool called = false;
    {
        RemoteConfigService service(http, Http("/config.json"));
        service.FetchAndActivate([&](FetchOutcome) { called = true; });
        http.Pump();
    }
    {
        // The same for a file source, destroyed before the client is pumped for it.
        RemoteConfigService service(http, RemoteConfigSettings{(folder.Path() / "x.json").string()});
        service.FetchAndActivate([&](FetchOutcome) { called = true; });
    }
    // Pumping past the delay gives a late callback its chance to show up; checking the flag
    // straight away would prove nothing.
    EXPECT_TRUE(http.RunUntilIdle(2s));
    EXPECT_FALSE(called);
}

}  // namespace
