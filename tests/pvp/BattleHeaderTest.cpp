// The battle header over the real room service: score publication, the
// finish and its echo, the already-won rule, the local end reaction, the
// lost-connection rule, the stored battle and what a dropped room leads to.
#include "MatchingFixture.h"

#include "engine/prefs/Prefs.h"
#include "framework/ports/IDateSource.h"
#include "pvp/PvPConstant.h"
#include "pvp/battle/BattleTemplates.h"
#include "pvp/battle/UIPlayerScore.h"
#include "pvp/battle/UI_PopUp_AlreadyWon.h"

namespace {

using namespace pvp_test;
using Quofen::BattleManager;
using Quofen::IngameEmojiType;
using Quofen::LauncherManager;
using Quofen::PvPConstant;
using services::realtime::PropertyTable;

// A wall clock the test moves by hand.
class FakeDates : public Quofen::IDateSource {
public:
    // Time stands still unless a test changes this field, so the seconds spent in the background
    // are exact and do not depend on how long the test takes to run.
    LocalTime now{std::chrono::seconds(1'800'000'000)};
    LocalTime Now() const override { return now; }
};

// Puts two clients on one local server: the game's own client, which the header listens to, and a
// peer that plays the opponent and records what it receives. A test calls Begin first, because
// `battle` stays null until OpenHeader has run.
class BattleHeaderTest : public MatchingTest {
protected:
    void SetUp() override {
        MatchingTest::SetUp();
        // The launcher would otherwise still get the network callbacks and could react to the same
        // joins and drops as the header under test.
        client->RemoveCallbackTarget(launcher);
        Quofen::Port<Quofen::IDateSource>::Set(dates);
        peer = std::make_unique<TestClient>(server.Url());
        // Tests compare the whole list of direct scene changes, so it has to start empty.
        router->direct.clear();
    }
    void TearDown() override {
        Quofen::Port<Quofen::IDateSource>::Reset();
        peer.reset();
        // Both keys outlive the header, so they are removed here to keep one test's battle or
        // timestamp out of the next.
        engine::Prefs::DeleteKey(PvPConstant::BattleStats);
        engine::Prefs::DeleteKey(PvPConstant::LostConnectionTime);
        MatchingTest::TearDown();
    }

    // The local player and, unless `alone`, the peer in one room; then the header.
    void Begin(bool alone = false) {
        Net().SetNickName("Me");
        Net().SetCustomProperties(0, LauncherManager::InitCustomProperties("Me", 7));
        Net().ConnectUsingSettings();
        ASSERT_TRUE(Settle([&] { return Net().IsConnected(); }));
        Net().JoinOrCreateRoom("Amateur", TwoPlayerRoom());
        ASSERT_TRUE(Settle([&] { return Net().InRoom(); }));
        // The local client joins first and creates the room with its two-player options; the peer
        // then finds it by name and passes none.
        if (!alone) {
            auto props = LauncherManager::InitCustomProperties("Peer", 12);
            (*peer)->SetNickName("Peer");
            (*peer)->SetCustomProperties(0, props);
            ASSERT_TRUE(Connect(*peer));
            (*peer)->JoinOrCreateRoom("Amateur", {});
            // Waits for both views of the join: the peer is in the room and the local client lists
            // two players. A header opened earlier could start without its opponent.
            ASSERT_TRUE(Settle([&] { return (*peer)->InRoom() && Net().PlayerList().size() == 2; }, peer.get()));
        }
        OpenHeader();
    }
    void OpenHeader() {
        engine::GameObject* go = Quofen::UIPopUpManager::Instance()->CreatePopUp(
            std::string(Quofen::BattleTemplates::BATTLE_STAGE_PATH), Quofen::PopUpAppearType::None, 0.4f, {}, true,
            false, false);
        ASSERT_TRUE(go);
        battle = go->GetComponent<BattleManager>();
        // One step lets the new header run its first frame before a test touches it.
        harness->Step();
    }
    int LocalActor() { return Net().LocalPlayer().ActorNumber; }
    int PeerActor() { return (*peer)->LocalPlayer().ActorNumber; }
    // Game time passes without the network doing anything new.
    void StepSeconds(double seconds) {
        // One step counts as 1/60 s. Adding 0.5 rounds to the nearest step, so 1.6 s gives 96
        // steps even if the product lands just below 96.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) harness->Step();
    }
    // The network's answers to what was just sent (a round trip on loopback).
    void Pump() {
        // Runs on real time, for checks that something did not arrive and so have no condition to
        // wait for. Each turn also steps the game, so game timers move on during a pump.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        while (std::chrono::steady_clock::now() < end) {
            harness->Step();
            peer->client->Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // A fresh battle for the next row of a table.
    void Reset() {
        // The header goes first so that it does not see the disconnect below as a lost battle. The
        // router, stored keys and statics are cleared only after the connection is down, so
        // nothing the disconnect causes leaks into the next row.
        if (battle) engine::Object::Destroy(battle->gameObject());
        battle = nullptr;
        Net().Disconnect();
        peer.reset();
        Settle([&] { return !Net().IsConnected(); });
        harness->Step();
        peer = std::make_unique<TestClient>(server.Url());
        router->direct.clear();
        engine::Prefs::DeleteKey(PvPConstant::BattleStats);
        engine::Prefs::DeleteKey(PvPConstant::LostConnectionTime);
        Quofen::BattleManager::ResetStatics();
        // A dialog left open by the previous row would otherwise still be found when the next row
        // looks up the title.
        for (auto* d : engine::FindObjectsOfType<Quofen::UI_PopUp_PvPNotification>()) d->gameObject()->SetActive(false);
    }
    bool PumpUntil(const std::function<bool()>& done) { return Settle(done, peer.get()); }
    // Only sends: the local side sees the values after a round trip, so callers wait on the
    // opponent's model or properties before checking anything.
    void PeerPublishes(PropertyTable props) {
        (*peer)->SetCustomProperties(PeerActor(), props);
    }
    Quofen::UIPlayerScore& LocalCard() { return *battle->localPlayerScore; }
    Quofen::UIPlayerScore& OtherCard() { return *battle->otherPlayerScore; }
    // The recorded label names the sender and the keys of the write, so this counts writes of the
    // score alone and leaves out the four-key finish write.
    int PeerSawScoreWrites() { return peer->rec.Count("props:" + std::to_string(LocalActor()) + ":CustomPlayer_Score"); }

    std::shared_ptr<FakeDates> dates = std::make_shared<FakeDates>();
    std::unique_ptr<TestClient> peer;
    // Not owned here: the header lives on a popup object in the engine and is gone once Reset
    // destroys that object.
    BattleManager* battle = nullptr;
};

TEST_F(BattleHeaderTest, ScoresGoOutAtMostEvery1point5SecondsAndOnlyWhenTheyChanged) {
    Begin();
    battle->DisplayScore(3);
    ASSERT_TRUE(PumpUntil([&] { return PeerSawScoreWrites() == 1; }));
    battle->DisplayScore(5);  // within 1.5 s: shown, not sent
    StepSeconds(1.0);
    battle->DisplayScore(6);
    Pump();
    EXPECT_EQ(PeerSawScoreWrites(), 1);
    // The local model follows every displayed score at once; only the network write is held back.
    EXPECT_EQ(LocalCard().Player()->Score, 6);
    StepSeconds(0.6);
    battle->DisplayScore(6);  // due, and 6 was never sent
    ASSERT_TRUE(PumpUntil([&] { return PeerSawScoreWrites() == 2; }));
    // The second write carries 6. The 5 shown in between was never sent, as a late write takes the
    // current score and not a backlog.
    EXPECT_EQ(std::get<int32_t>((*peer)->PlayerListOthers().front().CustomProperties.at(PvPConstant::CustomPlayer_Score)), 6);
    StepSeconds(2.0);
    battle->DisplayScore(6);  // due, but unchanged
    Pump();
    EXPECT_EQ(PeerSawScoreWrites(), 2);
}

TEST_F(BattleHeaderTest, TheFinishIsOneFourKeyWriteAndTheResultOpensOnlyOnItsEcho) {
    Begin();
    battle->DisplayScore(40);
    Pump();
    // With relays held, the finish write leaves but its echo cannot return. The empty router below
    // shows that sending alone does not open the result.
    server.HoldRelays(true);
    battle->FinshBattleOnline();
    Pump();
    EXPECT_TRUE(router->direct.empty());
    server.ReleaseHeld();
    ASSERT_TRUE(PumpUntil([&] { return !router->direct.empty(); }));
    EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::BattleResult});
    // The writer's echo and the peer's copy travel apart: wait for the peer's.
    const std::string finishWrite = "props:" + std::to_string(LocalActor()) +
                                    ":CustomPlayer_IsFinished,CustomPlayer_IsReady,CustomPlayer_IsReduel,CustomPlayer_Score";
    EXPECT_TRUE(PumpUntil([&] { return peer->rec.Count(finishWrite) >= 1; }));
    // The wait above accepts one or more copies; this check then rules out a duplicate. The keys
    // in the label are in alphabetical order.
    EXPECT_EQ(peer->rec.Count("props:" + std::to_string(LocalActor()) +
                             ":CustomPlayer_IsFinished,CustomPlayer_IsReady,CustomPlayer_IsReduel,CustomPlayer_Score"),
              1);
    EXPECT_EQ(std::get<int32_t>((*peer)->PlayerListOthers().front().CustomProperties.at(PvPConstant::CustomPlayer_Score)), 40);
    // A second end changes nothing.
    battle->FinshBattleOnline();
    Pump();
    EXPECT_EQ(router->direct.size(), 1u);
}

TEST_F(BattleHeaderTest, TheFinishedOpponentPassedPausesAfter1point5SecondsAndTheCloseEndsTheBattle) {
    struct Row { int opponentFinal; int localAtFinish; int localLater; bool popup; };
    // The popup needs a local score strictly above the opponent's final one. 1201 passes 1200, a
    // tie at 100 does not, and 299 stays one short of 300. With 50 against 100 the opponent is
    // already behind when its finish arrives.
    for (const Row& r : std::vector<Row>{{1200, 1100, 1201, true}, {100, 100, 100, false}, {50, 100, 100, true}, {300, 10, 299, false}}) {
        SCOPED_TRACE(r.opponentFinal);
        Reset();
        Begin();
        battle->DisplayScore(r.localAtFinish);
        // Score and finish flag travel in one write, so the header never compares against a
        // finished opponent whose score is still the old one.
        PeerPublishes({{PvPConstant::CustomPlayer_Score, r.opponentFinal}, {PvPConstant::CustomPlayer_IsFinished, true}});
        ASSERT_TRUE(PumpUntil([&] { return battle->OpponentModel()->IsFinished; }));
        EXPECT_EQ(OtherCard().LastEmoji(), IngameEmojiType::Die);
        EXPECT_EQ(battle->OpponentModel()->Score, r.opponentFinal);
        // Already behind the local score when it arrives: the popup opens at once.
        const bool atArrival = battle->isWaitingShowResult;
        EXPECT_EQ(atArrival, r.opponentFinal < r.localAtFinish);
        if (atArrival) {
            // 1.6 s is just past the 1.5 s pause, after which the popup accepts a close.
            StepSeconds(1.6);
            ASSERT_TRUE(battle->AlreadyWonPopup() && battle->AlreadyWonPopup()->canClick);
            battle->AlreadyWonPopup()->OnButtonClose();
            ASSERT_TRUE(PumpUntil([&] { return !router->direct.empty(); }));
            continue;
        }
        // The first score was published on display, so the next one is due only after 1.5 s.
        // Without this gap the later score would be shown but not checked.
        StepSeconds(1.6);
        battle->DisplayScore(r.localLater);  // due: the check runs with the publication
        harness->Step();
        EXPECT_EQ(battle->isWaitingShowResult, r.popup);
        if (!r.popup) {
            EXPECT_FALSE(battle->AlreadyWonPopup());
            continue;
        }
        Quofen::UI_PopUp_AlreadyWon* popup = battle->AlreadyWonPopup();
        ASSERT_TRUE(popup);
        EXPECT_EQ(LocalCard().LastEmoji(), IngameEmojiType::Win);
        // The local game ending meanwhile is held back; the close is refused until the pause.
        battle->FinshBattleOnline();
        popup->OnButtonClose();
        StepSeconds(1.0);
        EXPECT_FALSE(popup->canClick);
        // The end requested above has not marked the local player as finished; the result opens
        // only after the accepted close below.
        EXPECT_FALSE(battle->LocalModel()->IsFinished);
        StepSeconds(0.6);
        EXPECT_TRUE(popup->canClick);
        popup->OnButtonClose();
        ASSERT_TRUE(PumpUntil([&] { return !router->direct.empty(); }));
        EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::BattleResult});
    }
}

TEST_F(BattleHeaderTest, TheLocalEndReactsToTheOpponentsState) {
    struct Row { const char* name; bool alone; std::optional<int> opponentFinal; IngameEmojiType reaction; };
    // The local score is 30 in each row. No row has a finished opponent below 30, since that would
    // open the already-won popup instead of a plain end.
    const std::vector<Row> rows = {
        {"still playing", false, std::nullopt, IngameEmojiType::Die},
        {"finished equal", false, 30, IngameEmojiType::KeepLoser},
        {"finished higher", false, 90, IngameEmojiType::KeepLoser},
        {"no opponent", true, std::nullopt, IngameEmojiType::Win},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Reset();
        Begin(r.alone);
        battle->DisplayScore(30);
        if (r.opponentFinal) {
            PeerPublishes({{PvPConstant::CustomPlayer_Score, *r.opponentFinal}, {PvPConstant::CustomPlayer_IsFinished, true}});
            ASSERT_TRUE(PumpUntil([&] { return battle->OpponentModel()->IsFinished; }));
        }
        battle->FinshBattleOnline();
        // Checked without a pump: the emoji is set inside the call and does not wait for the echo
        // that opens the result.
        EXPECT_EQ(LocalCard().LastEmoji(), r.reaction);
        ASSERT_TRUE(PumpUntil([&] { return !router->direct.empty(); }));
    }
}

TEST_F(BattleHeaderTest, ComingBackAfterMoreThan30SecondsInTheBackgroundLosesTheBattle) {
    // A null `stored` keeps the timestamp written by the pause; any other value replaces it before
    // the return.
    struct Row { const char* name; int seconds; const char* stored; bool lost; };
    // The limit is exclusive: 30 s keeps the battle and 31 s loses it. The two rows with 100 s are
    // far past the limit but have no readable start time, so they lose nothing.
    const std::vector<Row> rows = {
        {"none stored", 100, "", false},
        {"30 s", 30, nullptr, false},
        {"31 s", 31, nullptr, true},
        {"unreadable", 100, "yesterday-ish", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Reset();
        Begin();
        battle->OnApplicationPause(true);
        EXPECT_EQ(engine::Prefs::GetString(PvPConstant::LostConnectionTime), dates->Format(dates->now));
        if (r.stored) engine::Prefs::SetString(PvPConstant::LostConnectionTime, r.stored);
        dates->now += std::chrono::seconds(r.seconds);
        battle->OnApplicationPause(false);
        // The default "x" would come back if the key were missing, so this compares the stored
        // value itself.
        EXPECT_EQ(engine::Prefs::GetString(PvPConstant::LostConnectionTime, "x"), "");
        Pump();
        EXPECT_EQ(Net().IsConnected(), !r.lost);
        EXPECT_EQ(DialogTitle(), r.lost ? PvPConstant::LOST_CONNECTION_TITLE : "");
        if (!r.lost) continue;
        // Set by hand so that the check after the confirm can see it being cleared.
        BattleManager::IsBattleOnline = true;
        auto dialogs = engine::FindObjectsOfType<Quofen::UI_PopUp_PvPNotification>();
        ASSERT_FALSE(dialogs.empty());
        dialogs.front()->OnButtonConfirm();
        EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::MenuHome});
        EXPECT_FALSE(BattleManager::IsBattleOnline);
    }
}

TEST_F(BattleHeaderTest, BattleStatsHoldsBothCardsInTheirCompactForm) {
    Begin();
    const auto& profile = Profile();
    auto card = [](const char* name, int avatar, int frame, int points, int score) {
        return std::string(R"({"Name":")") + name + R"(","AvatarID":)" + std::to_string(avatar) + R"(,"FrameID":)" +
               std::to_string(frame) + R"(,"TotalPoint":)" + std::to_string(points) + R"(,"Score":)" +
               std::to_string(score) + R"(,"IsFinished":false})";
    };
    const std::string me = card("Me", profile.AvatarID(), profile.FrameID(), 7, 0);
    // The local card comes first. The peer's card has this profile's avatar and frame because its
    // properties come from the same InitCustomProperties call, which is given only a name and
    // points. The comparison is exact, so key order and spacing count too.
    EXPECT_EQ(engine::Prefs::GetString(PvPConstant::BattleStats), "[" + me + "," + card("Peer", profile.AvatarID(), profile.FrameID(), 12, 0) + "]");
    PeerPublishes({{PvPConstant::CustomPlayer_Score, 21}});
    ASSERT_TRUE(PumpUntil([&] { return battle->OpponentModel()->Score == 21; }));
    // An incoming opponent score rewrites the stored text straight away, and the local card stays
    // as it was.
    EXPECT_EQ(engine::Prefs::GetString(PvPConstant::BattleStats), "[" + me + "," + card("Peer", profile.AvatarID(), profile.FrameID(), 12, 21) + "]");
}

TEST_F(BattleHeaderTest, PeerValuesOfTheWrongTypeCountAsAbsent) {
    Begin();
    PeerPublishes({{PvPConstant::CustomPlayer_Score, std::string("50")}, {PvPConstant::CustomPlayer_IsFinished, 1}});
    // This second wrong type also serves as a marker: once the bool is visible, the earlier write
    // with the string and the integer flag has been handled as well.
    PeerPublishes({{PvPConstant::CustomPlayer_Score, true}});
    ASSERT_TRUE(PumpUntil([&] { return Net().PlayerListOthers().front().CustomProperties.at(PvPConstant::CustomPlayer_Score).index() != 0 &&
                                       std::holds_alternative<bool>(Net().PlayerListOthers().front().CustomProperties.at(PvPConstant::CustomPlayer_Score)); }));
    EXPECT_EQ(battle->OpponentModel()->Score, 0);
    EXPECT_FALSE(battle->OpponentModel()->IsFinished);
    // 10 is above the opponent's 0, so the popup would open here if the integer 1 had been taken
    // as a finish flag.
    battle->DisplayScore(10);
    Pump();
    EXPECT_FALSE(battle->isWaitingShowResult);
}

TEST_F(BattleHeaderTest, ADroppedRoomEndsInTheResultAndNoConnectionAtTheStartGoesHome) {
    Begin();
    battle->DisplayScore(12);
    server.Stop();
    ASSERT_TRUE(Settle([&] { return !Net().IsConnected(); }));
    // No echo can come once the connection is gone, so the finish goes to the result within the
    // call, and the check needs no pump.
    battle->FinshBattleOnline();
    EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::BattleResult});
    Reset();
    BattleManager::IsBattleOnline = true;
    // Opened without Begin, so the header starts with no connection and leaves for the home screen
    // within its first step.
    OpenHeader();
    EXPECT_EQ(router->direct, std::vector<int>{Quofen::SceneID::MenuHome});
    EXPECT_FALSE(BattleManager::IsBattleOnline);
}

}  // namespace
