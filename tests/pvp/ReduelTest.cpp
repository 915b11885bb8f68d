// Re-duel on the battle result, over the real room service on loopback.
// Whatever the order the two players' requests, song ids and readies reach
// each other in, a re-duel starts once, on the room's song, on both sides;
// an opponent who is gone gives "Re-Duel Failed" and its way to a new
// matching.
#include "ResultRoomFixture.h"

namespace {

using namespace pvp_test;

using ReduelTest = ResultRoomTest;

TEST_F(ReduelTest, BothPressingAtOnceStartOnceOnTheSongTheRoomKept) {
    for (const bool gameFirst : {true, false}) {
        SCOPED_TRACE(gameFirst ? "the game's request reaches the service first" : "the peer's request first");
        BattleResultManager* result = AfterABattle(true);
        ASSERT_NE(result, nullptr);
        ASSERT_FALSE(result->isWaitingToShowResult);
        // Neither hears the other before both have asked.
        server.HoldRelays(true);
        int32_t peerSong = 0;
        auto peerPresses = [&] {
            peerSong = Other(first, RoomSong());
            const size_t held = server.HeldCount();
            PeerAsks(peerSong);
            PeerReady(peerSong);
            ASSERT_TRUE(Settle([&] { return server.HeldCount() >= held + 8; }, p.get()));
        };
        if (!gameFirst) peerPresses();
        const size_t held = server.HeldCount();
        result->OnButtonReduel(true);
        EXPECT_TRUE(result->isInvitingReduel);
        ASSERT_TRUE(Settle([&] { return server.HeldCount() >= held + 8; }, p.get()));
        const int32_t gameSong = BattleManager::CurrentSongData->ID;
        if (gameFirst) peerPresses();
        server.ReleaseHeld();
        server.HoldRelays(false);
        // The room keeps the song written last.
        const int32_t kept = gameFirst ? peerSong : gameSong;
        ASSERT_TRUE(Settle([&] {
            const auto peerProps = PeerProps();
            return RoomSong() == kept && GameReadySong() == kept && peerProps.count(PvPConstant::CustomPlayer_IsReduel) &&
                   std::get<bool>(peerProps.at(PvPConstant::CustomPlayer_IsReduel));
        }, p.get()));
        // Each took the other's request as the answer to its own: no question.
        EXPECT_FALSE(result->isInvitingReduel);
        EXPECT_NE(DialogTitle(), PvPConstant::REDUEL_CONFIRM_TITLE);
        // A peer that follows the room as the game does ends ready for the same song.
        if (!GameStarted()) PeerReady(kept);
        ASSERT_TRUE(Settle([&] { return GameStarted() && p->rec.Saw("event:1:" + std::to_string(GameActor())); }, p.get()));
        Pump();
        EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::MainGame});
        EXPECT_EQ(p->rec.Count("event:1:" + std::to_string(GameActor())), 1);
        EXPECT_EQ(BattleManager::CurrentSongData->ID, kept);
        EXPECT_EQ(Quofen::GameManager::Instance()->CurrentSong.ID, kept);
        // A fresh room and scene for the next order.
        ASSERT_TRUE(StartOver());
    }
}

TEST_F(ReduelTest, AnInviteeThatAcceptsBeforeTheNewSongIdArrivesReloadsAndPlaysTheRoomsSong) {
    struct Case {
        const char* name;
        bool gameIsMaster;
        // The master peer starts as soon as the new id is out, before the
        // game has reloaded (a start the game must meet with the room's song).
        bool peerStartsEarly;
    };
    for (const Case& c : {Case{"the game decides the start", true, false},
                          Case{"the peer decides once both are ready", false, false},
                          Case{"the peer starts before the game has reloaded", false, true}}) {
        SCOPED_TRACE(c.name);
        BattleResultManager* result = AfterABattle(c.gameIsMaster);
        ASSERT_NE(result, nullptr);
        // The peer asks; the new song id is still on its way when the game agrees.
        PeerAsks(std::nullopt);
        ASSERT_TRUE(Settle([&] { return DialogTitle() == PvPConstant::REDUEL_CONFIRM_TITLE; }, p.get()));
        const int32_t next = Other(first);
        server.HoldRelays(true);
        (*p)->SetRoomCustomProperties({{PvPConstant::CustomRoom_BattleSongID, next}});
        PeerReady(next);
        ASSERT_TRUE(Settle([&] { return server.HeldCount() >= 4; }, p.get()));
        ConfirmDialog();
        EXPECT_TRUE(result->isInvitingReduel);
        // It loaded the only song it knew of: the last battle's.
        EXPECT_EQ(BattleManager::CurrentSongData->ID, first);
        if (c.peerStartsEarly) (*p)->RaiseEvent(PvPConstant::EventCode_LoadLevel, {}, {}, {});
        server.ReleaseHeld();
        server.HoldRelays(false);
        if (!c.peerStartsEarly) {
            // The old song's ready is withdrawn and the new song's given.
            ASSERT_TRUE(Settle([&] { return GameReadySong() == next; }, p.get()));
            if (!c.gameIsMaster) {
                EXPECT_FALSE(GameStarted());
                (*p)->RaiseEvent(PvPConstant::EventCode_LoadLevel, {}, {}, {});
            }
        }
        ASSERT_TRUE(Settle([&] { return GameStarted(); }, p.get()));
        Pump();
        EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::MainGame});
        EXPECT_EQ(BattleManager::CurrentSongData->ID, next);
        EXPECT_EQ(Quofen::GameManager::Instance()->CurrentSong.ID, next);
        if (c.gameIsMaster) {
            EXPECT_EQ(p->rec.Count("event:1:" + std::to_string(GameActor())), 1);
        }
        ASSERT_TRUE(StartOver());
    }
}

TEST_F(ReduelTest, AReadyLeftFromTheLastBattleStartsNothingEvenOnTheSameSong) {
    // The peer has not answered; its ready for the last battle's song is
    // still published, and the room's song is that song again.
    BattleResultManager* result = AfterABattle(true);
    ASSERT_NE(result, nullptr);
    result->OnButtonReduel(true);
    Net().SetRoomCustomProperties({{PvPConstant::CustomRoom_BattleSongID, first}});
    ASSERT_TRUE(Settle([&] { return RoomSong() == first && GameReadySong() == first; }, p.get()));
    Pump(1);
    EXPECT_FALSE(GameStarted());
    // The peer's answer and its new ready start it.
    PeerAsks(std::nullopt);
    PeerReady(first);
    ASSERT_TRUE(Settle([&] { return GameStarted(); }, p.get()));
    EXPECT_EQ(BattleManager::CurrentSongData->ID, first);
}

TEST_F(ReduelTest, APeerReadyForAnotherSongHoldsTheStartUntilItIsReadyForTheRoomsSong) {
    BattleResultManager* result = AfterABattle(true);
    ASSERT_NE(result, nullptr);
    result->OnButtonReduel(true);
    const int32_t song = BattleManager::CurrentSongData->ID;
    ASSERT_TRUE(Settle([&] { return RoomSong() == song && GameReadySong() == song; }, p.get()));
    // The peer agreed before the new id reached it and readied the song it knew.
    PeerAsks(std::nullopt);
    PeerReady(Other(song));
    Pump(1);
    EXPECT_FALSE(GameStarted());
    PeerReady(song);
    ASSERT_TRUE(Settle([&] { return GameStarted(); }, p.get()));
    EXPECT_EQ(Quofen::GameManager::Instance()->CurrentSong.ID, song);
}

TEST_F(ReduelTest, AnOpponentWhoIsGoneGivesReduelFailedAndItsButtonARematch) {
    // Gone before the press.
    BattleResultManager* result = AfterABattle(true);
    ASSERT_NE(result, nullptr);
    (*p)->LeaveRoom();
    ASSERT_TRUE(Settle([&] { return !Net().IsConnected(); }, p.get()));
    result->OnButtonReduel(true);
    EXPECT_FALSE(result->isInvitingReduel);
    EXPECT_EQ(DialogTitle(), PvPConstant::REDUEL_FAIL_TITLE);
    ConfirmDialog();
    // The rematch matches anew.
    ASSERT_TRUE(Settle([&] { return Net().InRoom(); }));
    EXPECT_TRUE(result->lobby && result->lobby->gameObject()->activeSelf());
    EXPECT_EQ(result->sceneBackUp, Quofen::SceneID::MenuHome);
}

TEST_F(ReduelTest, AnOpponentWhoLeavesTheReduelLobbyClosesItWithReduelFailed) {
    BattleResultManager* result = AfterABattle(false);
    ASSERT_NE(result, nullptr);
    result->OnButtonReduel(true);
    ASSERT_TRUE(result->lobby && result->lobby->gameObject()->activeSelf());
    ASSERT_TRUE(Settle([&] { return GameProps().count(PvPConstant::CustomPlayer_IsReduel) &&
                                    std::get<bool>(GameProps().at(PvPConstant::CustomPlayer_IsReduel)); }, p.get()));
    (*p)->LeaveRoom();
    ASSERT_TRUE(Settle([&] { return DialogTitle() == PvPConstant::REDUEL_FAIL_TITLE; }, p.get()));
    EXPECT_FALSE(result->isInvitingReduel);
    EXPECT_FALSE(result->lobby->gameObject()->activeSelf());
    EXPECT_FALSE(Net().IsConnected());
    EXPECT_FALSE(GameStarted());
}

TEST_F(ReduelTest, AnInvitationLeftUnansweredForThirtySecondsIsDeclined) {
    BattleResultManager* result = AfterABattle(true);
    ASSERT_NE(result, nullptr);
    result->OnButtonReduel(true);
    ASSERT_TRUE(result->lobby && result->lobby->gameObject()->activeSelf());
    StepUntil([] { return false; }, 29, p.get());
    EXPECT_TRUE(Net().InRoom());
    ASSERT_TRUE(StepUntil([&] { return !Net().IsConnected(); }, 2, p.get()));
    EXPECT_FALSE(result->lobby->gameObject()->activeSelf());
    EXPECT_FALSE(GameStarted());
}

TEST_F(ReduelTest, ARefusedInvitationLeavesTheRoom) {
    BattleResultManager* result = AfterABattle(true);
    ASSERT_NE(result, nullptr);
    PeerAsks(Other(first));
    ASSERT_TRUE(Settle([&] { return DialogTitle() == PvPConstant::REDUEL_CONFIRM_TITLE; }, p.get()));
    for (auto* d : engine::FindObjectsOfType<Quofen::UI_PopUp_PvPNotification>())
        if (d->gameObject()->activeInHierarchy()) d->OnButtonClose();
    ASSERT_TRUE(Settle([&] { return !Net().IsConnected() && (*p)->PlayerList().size() == 1; }, p.get()));
    EXPECT_FALSE(GameStarted());
    // The room's new song was never loaded: the game had not agreed.
    EXPECT_EQ(BattleManager::CurrentSongData->ID, first);
}

}  // namespace
