// Matchmaking on loopback: the lobby countdown and how it ends, the battle
// start on both sides, and the refusals of a room that cannot be played.
#include "MatchingFixture.h"

#include "engine/prefs/Prefs.h"
#include "pvp/PvPConstant.h"

namespace {

using namespace pvp_test;
using Quofen::BattleManager;
using Quofen::LauncherManager;
using Quofen::PvPConstant;

TEST(MatchingCountdown, ShrinksWithFailedMatchingsToItsFloor) {
    // The lobby fires when its countdown from 30 reaches max(30 - target, 1).
    struct Row { int failed; float wait; };
    for (const Row& r : std::vector<Row>{{0, 29}, {1, 27}, {2, 24.3f}, {3, 21.87f}, {4, 20}, {5, 20}, {-1, 29}}) {
        const float target = Quofen::UI_PopUp_Lobby::CalculateTargetTimeOut(30, r.failed);
        EXPECT_NEAR(30 - std::max(30 - target, 1.0f), r.wait, 1e-4) << r.failed;
    }
    for (auto [seconds, shown] : std::vector<std::pair<float, int>>{{2.5f, 2}, {3.5f, 4}, {28.4f, 28}, {0.5f, 0}, {-0.2f, 0}})
        EXPECT_EQ(Quofen::UILoaderAnimeTime::WholeSeconds(seconds), shown) << seconds;
}

TEST_F(MatchingTest, TheLobbyWaitsTheShrunkTimeAndOutsideARoomShowsMatchingFailed) {
    // No answer ever: a service that is not there keeps the client out of any room.
    client->RemoveCallbackTarget(launcher);
    Quofen::Port<services::realtime::IRoomClient>::Set(std::make_shared<services::realtime::IRoomClient>());
    const std::vector<std::pair<int, double>> table = {{0, 29}, {1, 27}, {2, 24.3}, {3, 21.87}, {4, 20}, {5, 20}};
    for (const auto& [failed, wait] : table) {
        Profile().SetCountMatchingFailed(failed);
        launcher->Connect();
        ASSERT_TRUE(LobbyOpen());
        const double opened = engine::Time::timeAsDouble();
        ASSERT_TRUE(StepUntil([] { return LauncherManager::IsMatchingFailed; }));
        // Within one fixed step (the countdown starts on the frame after it opens).
        EXPECT_NEAR(engine::Time::timeAsDouble() - opened, wait, 1.0 / 60 + 1e-4) << failed;
        EXPECT_EQ(DialogTitle(), PvPConstant::MATCHING_FAIL_TITLE);
        // A failure outside a room leaves the counter alone.
        EXPECT_EQ(Profile().CountMatchingFailed(), failed);
        EXPECT_FALSE(BattleManager::Bot);
        Quofen::UIPopUpManager::Instance()->CloseNewestPopUp();
        Lobby()->Hide(services::realtime::DisconnectCause::DisconnectByClientLogic);
        harness->Step();
    }
}

// The other player, with a full card as a game client would publish it.
void Card(TestClient& peer, bool ready) {
    auto props = LauncherManager::InitCustomProperties("Peer", 12);
    props[PvPConstant::CustomPlayer_IsReady] = ready;
    peer->SetNickName("Peer");
    peer->SetCustomProperties(0, props);
}

TEST_F(MatchingTest, TwoPlayersMatchLoadTheSameSongAndTheMasterStartsBothOnce) {
    Profile().SetCountMatchingFailed(2);
    launcher->Connect();
    ASSERT_TRUE(Settle([&] { return Net().InRoom() && Net().LocalPlayer().CustomProperties.count(PvPConstant::CustomPlayer_IsReady) &&
                                    std::get<bool>(Net().LocalPlayer().CustomProperties.at(PvPConstant::CustomPlayer_IsReady)); }));
    EXPECT_TRUE(Net().IsMasterClient());
    ASSERT_TRUE(BattleManager::CurrentSongData);
    EXPECT_EQ(static_cast<int>(BattleManager::CurrentSongData->Difficult), 1);  // Amateur plays medium songs
    // The player's card travelled with the join.
    EXPECT_EQ(std::get<std::string>(Net().LocalPlayer().CustomProperties.at(PvPConstant::CustomPlayer_Name)),
              launcher->nickName());

    TestClient peer(server.Url());
    Card(peer, false);
    ASSERT_TRUE(Connect(peer));
    peer->JoinOrCreateRoom("Amateur", {});
    ASSERT_TRUE(Settle([&] { return peer->InRoom() && Net().PlayerList().size() == 2; }, &peer));
    EXPECT_EQ(Profile().CountMatchingFailed(), 0);
    EXPECT_TRUE(router->direct.empty());
    // Both read the same song from the room; the peer's ready starts the battle.
    EXPECT_EQ(std::get<std::int32_t>(peer->CurrentRoom()->CustomProperties.at(PvPConstant::CustomRoom_BattleSongID)),
              BattleManager::CurrentSongData->ID);
    peer->SetCustomProperties(peer->LocalPlayer().ActorNumber, {{PvPConstant::CustomPlayer_IsReady, true}});
    ASSERT_TRUE(Settle([&] { return peer.rec.Saw("event:1:1"); }, &peer));
    EXPECT_TRUE(BattleManager::IsBattleOnline);
    EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::MainGame});
    EXPECT_FALSE(peer->CurrentRoom()->IsOpen);
    EXPECT_FALSE(peer->CurrentRoom()->IsVisible);
    EXPECT_FALSE(BattleManager::Bot);

    // The other side's start comes back; a second ready check: nothing more starts.
    peer->RaiseEvent(PvPConstant::EventCode_LoadLevel, {}, {}, {});
    peer->SetCustomProperties(peer->LocalPlayer().ActorNumber, {{PvPConstant::CustomPlayer_IsReady, true}});
    ASSERT_TRUE(Settle([&] { return peer.rec.Count("props:2:CustomPlayer_IsReady") == 2; }, &peer));
    StepUntil([] { return false; }, 0.5, &peer);
    EXPECT_EQ(router->direct.size(), 1u);
    EXPECT_EQ(peer.rec.Count("event:1:1"), 1);
    // Once started, leaving is up to the battle.
    launcher->LeaveRoom();
    StepUntil([] { return false; }, 0.2, &peer);
    EXPECT_TRUE(Net().InRoom());
}

TEST_F(MatchingTest, TheCountdownInARoomPlaysTheBotOnTheMasterAndOnlyRecordsItElsewhere) {
    for (bool master : {true, false}) {
        SCOPED_TRACE(master ? "master" : "not master");
        TestClient peer(server.Url());
        Card(peer, false);
        ASSERT_TRUE(Connect(peer));
        if (!master) {
            peer->CreateRoom("Amateur", TwoPlayerRoom({{PvPConstant::CustomRoom_BattleSongID, 6}}));
            ASSERT_TRUE(Settle([&] { return peer->InRoom(); }, &peer));
        }
        Profile().SetCountMatchingFailed(1);
        launcher->Connect();
        ASSERT_TRUE(Settle([&] { return Net().InRoom(); }, &peer));
        if (master) {
            peer->JoinOrCreateRoom("Amateur", {});
            ASSERT_TRUE(Settle([&] { return peer->InRoom(); }, &peer));
        }
        EXPECT_EQ(Net().IsMasterClient(), master);
        // The opponent never gets ready: the countdown ends the wait.
        ASSERT_TRUE(StepUntil([] { return BattleManager::Bot.has_value(); }, 35, &peer));
        EXPECT_EQ(Profile().CountMatchingFailed(), 1);  // reset by the match, then one more failure
        EXPECT_EQ(BattleManager::Bot->NickName.size(), 38u);
        if (master) {
            // The start reaches the peer through the service: wait for it
            // rather than for a fixed time, which a loaded machine outlasts.
            const auto started = [&] { return peer.rec.Saw("event:1:1") && !router->direct.empty(); };
            EXPECT_TRUE(Settle(started, &peer));
            EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::MainGame});
        } else {
            StepUntil([] { return false; }, 0.3, &peer);
            EXPECT_TRUE(router->direct.empty());
            EXPECT_FALSE(BattleManager::IsBattleOnline);
        }
        if (!master) break;
        // A fresh component for the second round, as a new home scene would have.
        launcher->gameObject()->SetActive(false);
        peer->Disconnect();
        Net().Disconnect();
        ASSERT_TRUE(Settle([&] { return !Net().IsConnected() && !peer->IsConnected(); }, &peer));
        BattleManager::ResetStatics();
        router->direct.clear();
        launcher = engine::GameObject::Create("BattlePage2")->AddComponent<LauncherManager>();
    }
}

TEST_F(MatchingTest, ServerLossWhileTheLobbyIsOpenShowsMatchingFailedAtOnce) {
    launcher->Connect();
    ASSERT_TRUE(Settle([&] { return Net().InRoom(); }));
    const double before = engine::Time::timeAsDouble();
    server.Stop();
    ASSERT_TRUE(Settle([&] { return DialogTitle() == PvPConstant::MATCHING_FAIL_TITLE; }));
    EXPECT_LT(engine::Time::timeAsDouble() - before, 5.0);
    EXPECT_TRUE(LauncherManager::IsMatchingFailed);
    EXPECT_FALSE(BattleManager::Bot);
    EXPECT_FALSE(LobbyOpen());
    EXPECT_TRUE(router->direct.empty());

    // "Rematch" matches again; with the server still gone the attempt ends at once the same way.
    LauncherManager::IsMatchingFailed = false;
    auto dialogs = engine::FindObjectsOfType<Quofen::UI_PopUp_PvPNotification>();
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs[0]->OnButtonConfirm();
    EXPECT_TRUE(LobbyOpen());
    ASSERT_TRUE(Settle([&] { return LauncherManager::IsMatchingFailed && !LobbyOpen(); }));
    EXPECT_EQ(DialogTitle(), PvPConstant::MATCHING_FAIL_TITLE);
    EXPECT_FALSE(BattleManager::Bot);
}

TEST_F(MatchingTest, ExitLeavesAndClosesTheLobbyWithoutTheTimeOut) {
    launcher->Connect();
    ASSERT_TRUE(Settle([&] { return Net().InRoom(); }));
    Lobby()->OnButtonExit();
    ASSERT_TRUE(Settle([&] { return !Net().IsConnected() && !LobbyOpen(); }));
    EXPECT_FALSE(LauncherManager::IsMatchingFailed);
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_EQ(server.Stats().Rooms, 0);
}

TEST_F(MatchingTest, ARoomWithoutAPlayableSongIdFailsTheMatchingInsteadOfCrashing) {
    const std::vector<std::pair<const char*, services::realtime::PropertyTable>> rooms = {
        {"unknown", {{PvPConstant::CustomRoom_BattleSongID, 9999}}},
        {"mistyped", {{PvPConstant::CustomRoom_BattleSongID, std::string("5")}}},
        {"missing", {}},
    };
    for (const auto& [what, props] : rooms) {
        SCOPED_TRACE(what);
        TestClient peer(server.Url());
        ASSERT_TRUE(Connect(peer));
        peer->CreateRoom("Amateur", TwoPlayerRoom(props));
        ASSERT_TRUE(Settle([&] { return peer->InRoom(); }, &peer));
        launcher->Connect();
        ASSERT_TRUE(Settle([&] { return DialogTitle() == PvPConstant::MATCHING_FAIL_TITLE; }, &peer));
        ASSERT_TRUE(Settle([&] { return !Net().IsConnected() && peer.rec.Saw("playerLeft:2"); }, &peer));
        EXPECT_FALSE(BattleManager::CurrentSongData);
        EXPECT_FALSE(LauncherManager::IsMatchingFailed);
        Quofen::UIPopUpManager::Instance()->CloseNewestPopUp();
        harness->Step();
    }
}

TEST_F(MatchingTest, AStartArrivingDuringAPauseRunsOnResume) {
    TestClient peer(server.Url());
    Card(peer, true);
    ASSERT_TRUE(Connect(peer));
    peer->CreateRoom("Amateur", TwoPlayerRoom({{PvPConstant::CustomRoom_BattleSongID, 5}}));
    ASSERT_TRUE(Settle([&] { return peer->InRoom(); }, &peer));
    launcher->Connect();
    ASSERT_TRUE(Settle([&] { return Net().InRoom() && peer.rec.Saw("props:2:CustomPlayer_IsReady,CustomPlayer_ReadySongID"); }, &peer));
    launcher->OnApplicationPause(true);
    Recorder heard;
    Net().AddCallbackTarget(&heard);
    ASSERT_TRUE(peer->RaiseEvent(PvPConstant::EventCode_LoadLevel, {}, {}, {}));
    ASSERT_TRUE(StepUntil([&] { return heard.Saw("event:1:1"); }, 5, &peer));
    Net().RemoveCallbackTarget(&heard);
    StepUntil([] { return false; }, 0.5, &peer);
    EXPECT_TRUE(router->direct.empty());
    launcher->OnApplicationPause(false);
    ASSERT_TRUE(StepUntil([&] { return !router->direct.empty(); }, 1, &peer));
    EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::MainGame});
    EXPECT_EQ(BattleManager::CurrentSongData->ID, 5);
}

}  // namespace
