/*
 * Checks how a backend request is written as JSON, how a reply's keys are read, and how CallRpc
 * puts both on the wire. The first two cases work on plain values without a server; the fixture
 * cases build a NakamaManager and look at what the fixture's server received. That server keeps a
 * running log of requests, so it is cleared after launch to leave the call under test at index 0.
 */
#include "BackendFixture.h"

#include <nlohmann/json.hpp>

#include "services/gameserver/ApiErrors.h"

using namespace backendtest;
using Quofen::NakamaClient::RpcRequest;

TEST(BackendCallFrame, RequestIsAnOrderedObjectOfStrings) {
    RpcRequest request;
    request.Add("leaderboard_id", "leaderboard_all_time")
        .Add("user_id", std::string("u-1"))
        .Add("limit", std::int32_t{100})
        .Add("default_score", std::int64_t{-3})
        .Add("cursor", "")
        .Add("is_local_leaderboard", true)
        .Add("is_vip", false)
        .AddOptional("avatar_id", std::nullopt)
        .AddOptional("frame_id", std::string("7"));
    // Numbers and flags are written as JSON strings: 100 becomes "100" and true becomes "True"
    // with a capital. Keys keep the order of the Add calls. An empty string is still sent, while
    // AddOptional with nullopt leaves its key out, so avatar_id is absent.
    EXPECT_EQ(request.ToJson(),
              R"({"leaderboard_id":"leaderboard_all_time","user_id":"u-1","limit":"100","default_score":"-3",)"
              R"("cursor":"","is_local_leaderboard":"True","is_vip":"False","frame_id":"7"})");
}

TEST(BackendCallFrame, ReplyKeysByLookupOrByTestAndGet) {
    const auto reply = services::gameserver::ReadStringMap(R"({"rank":12,"error":"","records":[{"a":1}],"z":null})");
    // ReadStringMap flattens the reply to text one level deep: 12 reads as "12", a nested array as
    // its compact JSON, and null as the word null rather than as an absent key.
    EXPECT_EQ(Quofen::NakamaClient::RequiredKey(reply, "rank"), "12");
    EXPECT_EQ(Quofen::NakamaClient::RequiredKey(reply, "records"), R"([{"a":1}])");
    EXPECT_EQ(Quofen::NakamaClient::RequiredKey(reply, "z"), "null");
    // The default replaces an absent key, not an empty value.
    EXPECT_EQ(Quofen::NakamaClient::OptionalKey(reply, "error", "x"), "");
    EXPECT_EQ(Quofen::NakamaClient::OptionalKey(reply, "next_cursor", "none"), "none");
    EXPECT_THROW(Quofen::NakamaClient::RequiredKey(reply, "score"), services::gameserver::ClientError);
}

TEST_F(BackendTest, GuardRefusesWithoutTrafficUntilReady) {
    auto* go = engine::GameObject::Create("Backend");
    go->SetActive(false);
    auto* manager = go->AddComponent<NakamaManager>();
    manager->IsManualSetup = true;
    go->SetActive(true);
    EXPECT_FALSE(manager->EnsureAvailable());
    EXPECT_TRUE(Logged("[Nakama] NakamaManager is not available!"));
    EXPECT_TRUE(server.Requests().empty());
}

// Server functions carry the HTTP key as a query parameter, or the session
// when the setting asks for it; the payload travels as a JSON string.
TEST_F(BackendTest, ServerFunctionsWithTheKeyOrTheSession) {
    for (bool useSession : {false, true}) {
        SCOPED_TRACE(useSession ? "session" : "http key");
        Quit();
        engine::Prefs::DeleteAll();
        // Override has to come before Launch so that the manager starts with these settings. The
        // base URL ends in a slash here, and the expected targets still begin with a single one.
        Quofen::NakamaClient::ConnectionConfigurations::Override(
            Quofen::NakamaClient::ConnectionConfigurations{server.BaseUrl() + "/", SERVER_KEY, HTTP_KEY, useSession});
        server.SetRequireSession(useSession);
        auto* manager = Launch();
        ASSERT_TRUE(manager->EnsureAvailable());
        server.ClearRequests();
        RpcRequest request;
        request.Add("user_id", manager->User()->Id).Add("is_vip", std::int32_t{1});
        auto task = manager->CallRpc("user_utils.update_vip_status", request);
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        EXPECT_EQ(task.Result().at("result"), "true");

        const auto sent = server.Requests().at(0);
        // The payload is encoded twice: ToJson gives the object's text, and dump quotes and
        // escapes that text as one JSON string.
        EXPECT_EQ(sent.Body, nlohmann::json(request.ToJson()).dump());
        if (useSession) {
            EXPECT_EQ(sent.Target, "/v2/rpc/user_utils.update_vip_status");
            EXPECT_EQ(sent.Header("Authorization"), "Bearer " + manager->Session()->AuthToken());
        } else {
            EXPECT_EQ(sent.Target, std::string("/v2/rpc/user_utils.update_vip_status?http_key=") + HTTP_KEY);
            EXPECT_EQ(sent.Header("Authorization"), "");
        }

        // Another player's id: refused in session mode, unknown in key mode;
        // either way the server's error reaches the caller.
        RpcRequest other;
        other.Add("user_id", "someone-else");
        auto refused = manager->CallRpc("user_utils.update_vip_status", other);
        ASSERT_TRUE(RunUntil([&] { return refused.IsCompleted(); }));
        EXPECT_THROW(refused.Result(), services::gameserver::ApiResponseError);
    }
}
