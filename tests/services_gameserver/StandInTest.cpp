/*
 * Drives an in-process game server and checks its answers, mostly through the real client and
 * twice over plain HTTP. Client calls return tasks, and the fixture's Await pumps the shared
 * `http` on the test thread until a task ends or ten seconds pass. Function arguments and replies
 * travel as string maps, so a list or record inside a reply is text that has to be parsed once
 * more. The last test also runs servers of its own on database files.
 */
#include "GameServerTestSupport.h"

#include <httplib.h>
#include <unistd.h>

#include <filesystem>

#include "services/gameserver/ApiErrors.h"
#include "services/gameserver/StringMapJson.h"

using namespace gameservertest;
using namespace services::gameserver;

// In session mode server functions refuse the HTTP key and act only for the
// user the session names.
TEST_F(GameServerTest, SessionModeChecksTheCallersUserId) {
    const Session ann = Login(DEVICE_ID, "Ann");
    const Session bob = Login("bob-device-000001", "Bob");
    const auto vip = [&](const std::string& userId) { return WriteStringMap({{"user_id", userId}, {"is_vip", "1"}}); };

    // Key mode: anyone with the key may write for anyone (the gap session mode closes).
    EXPECT_NO_THROW(Await(client->RpcAsync(HTTP_KEY, "user_utils.update_vip_status", vip(bob.UserId()))));

    // Ann's session was issued before this switch and must still be accepted after it.
    server.SetRequireSession(true);
    try {
        Await(client->RpcAsync(HTTP_KEY, "user_utils.update_vip_status", vip(ann.UserId())));
        // Reached only when the call did not throw. The try block is used in place of EXPECT_THROW
        // because the status code is checked too.
        ADD_FAILURE();
    } catch (const ApiResponseError& e) {
        EXPECT_EQ(e.StatusCode(), 401);
    }
    try {
        Await(client->RpcAsync(ann, "user_utils.update_vip_status", vip(bob.UserId())));
        ADD_FAILURE();
    } catch (const ApiResponseError& e) {
        EXPECT_EQ(e.StatusCode(), 400);
        // 7 is PERMISSION_DENIED in gRPC. Ann's session is accepted here, but it does not cover
        // Bob's id.
        EXPECT_EQ(e.GrpcStatusCode(), 7);
    }
    EXPECT_NO_THROW(Await(client->RpcAsync(ann, "user_utils.update_vip_status", vip(ann.UserId()))));
    // The match is exact, so it also shows that `user_id` picks the account and is not stored in
    // its metadata.
    EXPECT_EQ(Await(client->GetAccountAsync(ann)).User.Metadata, R"({"is_vip":"1"})");
}

TEST_F(GameServerTest, RefusesOversizedBodiesAndNonStringRpcBodies) {
    httplib::Client raw("127.0.0.1", server.Port());
    // 300 * 1024 is 307200 bytes of spaces, posted directly so that the client has no part in
    // shaping the body.
    const auto big = raw.Post("/v2/rpc/user_utils.update_vip_status?http_key=" + std::string(HTTP_KEY),
                              std::string(300 * 1024, ' '), "application/json");
    // A httplib result is empty when no response came, and reading its status would then be
    // invalid, so the test stops here.
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    // This is valid JSON, but an object where the endpoint wants a JSON string.
    const auto object = raw.Post("/v2/rpc/user_utils.update_vip_status?http_key=" + std::string(HTTP_KEY),
                                 R"({"user_id":"x"})", "application/json");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->status, 400);
}

// Scores go to a real board: ranked highest first, the caller's own row
// beside the page, a player's location deciding the local board.
TEST_F(GameServerTest, LeaderboardFunctionsRankSubmittedScores) {
    struct Player {
        const char* device;
        const char* name;
        const char* country;
        int score;
        Session session;
    };
    // The scores are submitted out of rank order: 30, 50, 40 must come back as P2, P3, P1. Two
    // players share VN, so the local board has a ranking of its own.
    std::vector<Player> players = {{"player-device-0001", "P1", "VN", 30, {}},
                                   {"player-device-0002", "P2", "US", 50, {}},
                                   {"player-device-0003", "P3", "VN", 40, {}}};
    for (auto& p : players) {
        p.session = Login(p.device, p.name);
        AccountUpdate update;
        update.Location = p.country;
        Await(client->UpdateAccountAsync(p.session, update));
        const auto reply = ReadStringMap(Await(client->RpcAsync(
            HTTP_KEY, "clientrpc.leaderboard_submit_score_rpc",
            WriteStringMap({{"score", std::to_string(p.score)}, {"leaderboard_id", "leaderboard_all_time"},
                            {"user_id", p.session.UserId()}, {"username", p.name}, {"country_code", p.country},
                            {"is_local_leaderboard", "False"}}))));
        EXPECT_TRUE(reply.count("rank"));
    }
    // A limit of 2 over three rows pushes P1, the caller, off the page, so its rank 3 can come
    // only from `owner_record`.
    const auto page = ReadStringMap(Await(client->RpcAsync(
        HTTP_KEY, "leaderboard_utils.get_leaderboard_ranking",
        WriteStringMap({{"leaderboard_id", "leaderboard_all_time"}, {"user_id", players[0].session.UserId()},
                        {"limit", "2"}, {"default_score", "0"}, {"cursor", ""}, {"is_local_leaderboard", "False"}}))));
    const auto records = ReadStringMapList(page.at("records"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].at("username"), "P2");
    EXPECT_EQ(records[0].at("rank"), "1");
    EXPECT_EQ(records[1].at("username"), "P3");
    EXPECT_EQ(ReadStringMapList(page.at("accounts")).size(), 2u);
    EXPECT_EQ(ReadStringMap(page.at("owner_record")).at("rank"), "3");
    EXPECT_EQ(ReadStringMap(page.at("owner_account")).at("location"), "VN");
    EXPECT_EQ(page.at("next_cursor"), "2");

    // The same caller on the local board: without P2 from US, P3 is first with 40 and P1 moves
    // from rank 3 to 2. Both rows fit in the limit, so no cursor is returned.
    const auto local = ReadStringMap(Await(client->RpcAsync(
        HTTP_KEY, "leaderboard_utils.get_leaderboard_ranking",
        WriteStringMap({{"leaderboard_id", "leaderboard_all_time"}, {"user_id", players[0].session.UserId()},
                        {"limit", "100"}, {"default_score", "0"}, {"cursor", ""}, {"is_local_leaderboard", "True"}}))));
    const auto localRecords = ReadStringMapList(local.at("records"));
    ASSERT_EQ(localRecords.size(), 2u);
    EXPECT_EQ(localRecords[0].at("username"), "P3");
    EXPECT_EQ(ReadStringMap(local.at("owner_record")).at("rank"), "2");
    EXPECT_FALSE(local.count("next_cursor"));
}

// Sessions outlive a restart of the stand-in on the same database, and no
// other database's stand-in accepts them.
TEST_F(GameServerTest, TokensOutliveARestartOnTheSameDatabaseOnly) {
    const auto folder = std::filesystem::temp_directory_path() / ("tessiro-standin-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Session session;
    {
        // The inner scope destroys this server and its client before `again` opens the same file.
        testsrv::gameserver::GameServerStandIn first({SERVER_KEY, HTTP_KEY, (folder / "a.db").string()});
        ASSERT_TRUE(first.Start());
        GameServerClient c(http, {first.BaseUrl(), SERVER_KEY});
        session = Await(c.AuthenticateDeviceAsync(DEVICE_ID, "Ann", true));
    }
    testsrv::gameserver::GameServerStandIn again({SERVER_KEY, HTTP_KEY, (folder / "a.db").string()});
    // The keys are the same as for `again` and only the file differs, so the refusal below comes
    // from the database.
    testsrv::gameserver::GameServerStandIn other({SERVER_KEY, HTTP_KEY, (folder / "b.db").string()});
    ASSERT_TRUE(again.Start());
    ASSERT_TRUE(other.Start());
    GameServerClient toAgain(http, {again.BaseUrl(), SERVER_KEY});
    GameServerClient toOther(http, {other.BaseUrl(), SERVER_KEY});
    EXPECT_EQ(Await(toAgain.GetAccountAsync(session)).User.Username, "Ann");
    EXPECT_EQ(Await(toAgain.SessionRefreshAsync(session)).UserId(), session.UserId());
    EXPECT_THROW(Await(toOther.GetAccountAsync(session)), ApiResponseError);
    // Both servers stop before the folder that holds their databases is deleted.
    again.Stop();
    other.Stop();
    std::filesystem::remove_all(folder);
}
