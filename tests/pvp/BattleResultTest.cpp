// The battle result: the points of every way a battle can end, saved and
// submitted exactly once, the first-battle popup, and the 30 s wait for an
// opponent who stops scoring, over the real room service on loopback.
#include "MatchingFixture.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "ads/SimulatedAds.h"
#include "ads/native/AdmobNativeAdsController.h"
#include "ads/native/AdmobNativeGameObject.h"
#include "ads/native/AdmobNativeView.h"
#include "framework/ports/IBackendClient.h"
#include "pvp/PvPConstant.h"
#include "pvp/result/BattleResultManager.h"
#include "pvp/result/BattleResultSceneView.h"
#include "pvp/result/UIPlayerFinished.h"
#include "pvp/result/UI_PopUp_FinishFirstBattle.h"

namespace {

using namespace pvp_test;
using Quofen::BattleManager;
using Quofen::BattleResultManager;
using Quofen::PhotonPlayerModel;
using Quofen::PvPConstant;

// Keeps each submission as board id and score, so a test can check both the value and that there
// was just one. It reports itself ready and with an account, so nothing on that side holds a
// submission back, and it answers within the call itself.
class RecordingBackend : public Quofen::IBackendClient {
public:
    std::vector<std::pair<std::string, int32_t>> submissions;
    bool IsInitialized() const override { return true; }
    bool IsReady() const override { return true; }
    bool HasAccount() const override { return true; }
    void SubmitBattleOnlineScore(int32_t score, const std::string& id, ScoreDone done) override {
        submissions.emplace_back(id, score);
        if (done) done(score, 1);
    }
};

// Gives the second client a name and the custom properties a player brings to a room. It is used
// before that client connects, so there is no actor number yet and 0 is passed; later changes use
// the number of its LocalPlayer.
void Card(TestClient& peer, bool ready) {
    auto props = Quofen::LauncherManager::InitCustomProperties("Peer", 12);
    props[PvPConstant::CustomPlayer_IsReady] = ready;
    peer->SetNickName("Peer");
    peer->SetCustomProperties(0, props);
}

// IsWonBot is told from the player's side: true means the player beats the bot. A test that wants
// a winning bot passes false.
Quofen::BotModelData Bot(bool playerBeatsIt) {
    Quofen::BotModelData bot;
    bot.NickName = "Bot";
    bot.IsWonBot = playerBeatsIt;
    return bot;
}

// Marked as finished, so a stored battle made of these has no player still scoring.
PhotonPlayerModel Player(const std::string& name, int32_t score) {
    PhotonPlayerModel p;
    p.Name = name;
    p.Score = score;
    p.IsFinished = true;
    return p;
}

// Adds to the matching fixture a backend that records submissions, a remote config with the
// leaderboard on, and a player with 5 stars. The base is set up first and torn down last, with the
// backend port installed and reset in between.
class BattleResultTest : public MatchingTest {
protected:
    void SetUp() override {
        MatchingTest::SetUp();
        Quofen::Port<Quofen::IBackendClient>::Set(backend);
        Quofen::GameManager::Instance()->UpdateNewRemoteconfig(
            Quofen::RemoteConfigView::Parse(R"({"LeaderboardEnable":true})"), false);
        Profile().UserData().StarCollected = 5;
    }
    void TearDown() override {
        Quofen::Port<Quofen::IBackendClient>::Reset();
        MatchingTest::TearDown();
    }
    BattleResultManager* Open(const std::vector<PhotonPlayerModel>& stats) {
        // The battle reaches the result screen through the stored preferences, so they have to be
        // written before the scene is built.
        engine::Prefs::SetString(PvPConstant::BattleStats, PhotonPlayerModel::ListToJson(stats));
        auto* manager = Quofen::BattleResultSceneView::Build();
        harness->Step(3);
        return manager;
    }
    // A fresh scene for the next result screen.
    void Reload() {
        engine::SceneManager::LoadScene(Quofen::SceneID::MenuHome);
        harness->Step();
    }
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
};

TEST_F(BattleResultTest, EveryEndGivesItsPointsOnceAndAPauseNeverSavesAgain) {
    // `otherPoints` of -1 means there is no opponent whose panel could be checked, as in the
    // walk-over.
    struct Case {
        const char* name;
        std::vector<PhotonPlayerModel> stats;
        bool againstBot, botWins;
        int localPoints, otherPoints;
        bool won, draw;
        const char* title;
    };
    // A win gives 10 points, a loss or a draw 3. A draw still carries the title "YOU WIN" and the
    // winner's mark, with the draw mark added. In the last case the stored 800 to 700 favours the
    // player, but the bot is set to win and its score is raised past the player's.
    const std::vector<Case> cases = {
        {"win", {Player("Me", 900), Player("Rival", 500)}, false, false, 10, 3, true, false, "YOU WIN"},
        {"loss", {Player("Me", 900), Player("Rival", 1400)}, false, false, 3, 10, false, false, "YOU LOSE"},
        {"draw", {Player("Me", 1500), Player("Rival", 1500)}, false, false, 3, 3, false, true, "YOU WIN"},
        {"walk-over", {Player("Me", 200)}, false, false, 10, -1, true, false, "YOU WIN"},
        {"opponent left with the lead", {Player("Me", 300), Player("Rival", 301)}, false, false, 3, 10, false, false, "YOU LOSE"},
        {"bot beaten keeps its score", {Player("Me", 800), Player("Bot", 700)}, true, false, 10, 3, true, false, "YOU WIN"},
        {"bot wins above the player", {Player("Me", 800), Player("Bot", 700)}, true, true, 3, 10, false, false, "YOU LOSE"},
    };
    int expectedTotal = 0, expectedMatches = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->submissions.clear();
        // The bot is static, so the one of the case before would otherwise still be there for a
        // battle between two people.
        BattleManager::Bot.reset();
        if (c.againstBot) {
            BattleManager::Bot = Bot(!c.botWins);
        }
        // Read before opening, because the result is saved while the screen settles.
        const int before = Profile().GetBattlePoint(Quofen::BattleMode::Amateur);
        BattleResultManager* result = Open(c.stats);
        // A bot that wins counts its score up first.
        if (c.botWins) {
            EXPECT_TRUE(result->isWaitingToShowResult);
            ASSERT_TRUE(StepUntil([&] { return !result->isWaitingToShowResult; }, 6));
        }
        ASSERT_FALSE(result->isWaitingToShowResult);
        EXPECT_EQ(result->UILocalPlayer()->PointText(), "+" + std::to_string(c.localPoints));
        EXPECT_EQ(result->UILocalPlayer()->ShowsWinner(), c.won || c.draw);
        EXPECT_EQ(result->UILocalPlayer()->ShowsDraw(), c.draw);
        if (c.otherPoints >= 0) {
            EXPECT_EQ(result->uiOtherPlayer->PointText(), "+" + std::to_string(c.otherPoints));
            EXPECT_EQ(result->uiOtherPlayer->ShowsDraw(), c.draw);
        }
        if (c.botWins) {
            // The bot ends 10 to 29 points above the player: with 800 against it, the stored 700
            // becomes 810 to 829.
            const int over = result->uiOtherPlayer->Score() - c.stats[0].Score;
            EXPECT_GE(over, 10);
            EXPECT_LE(over, 29);
        } else if (c.againstBot) {
            EXPECT_EQ(result->uiOtherPlayer->Score(), 700);
        }
        EXPECT_EQ(result->titleResult->text, c.title);
        // A pause and a resume on the settled screen change nothing.
        result->OnApplicationPause(true);
        result->OnApplicationPause(false);
        // Further frames, so that a second save started by the pause or the resume would show in
        // the counts below.
        harness->Step(30);
        expectedTotal += c.localPoints;
        ++expectedMatches;
        ASSERT_EQ(backend->submissions.size(), 1u);
        EXPECT_EQ(backend->submissions[0].first, "leaderboard_ranking_Amateur");
        // The mode's new total is submitted, not the points of this battle: the first case sends 0
        // + 10 = 10, the second 10 + 3 = 13.
        EXPECT_EQ(backend->submissions[0].second, before + c.localPoints);
        EXPECT_EQ(result->SavedResults(), 1);
        EXPECT_EQ(Profile().TotalPoint(), expectedTotal);
        EXPECT_EQ(Profile().TotalMatch(), expectedMatches);
        Reload();
    }
    // Bot battles count apart; the two bot battles, one won.
    EXPECT_EQ(Profile().TotalBotMatch(), 2);
    // One of the two bot battles was won. The online wins are "win" and "walk-over"; the draw is
    // not counted among them despite its title, nor is the beaten bot.
    EXPECT_EQ(Profile().CountWinBot(), 1);
    EXPECT_EQ(Profile().CountOnlineWin(), 2);
}

TEST_F(BattleResultTest, ARealOpponentWhoLeftIsNeverGivenTheBotsInventedScore) {
    // A bot is left over from an earlier battle; this opponent is a person.
    BattleManager::Bot = Bot(false);
    // The leftover bot is one that wins. Were it applied to this battle, the opponent's 700 would
    // rise to at least 810 and the player would get 3 points instead of 10.
    BattleResultManager* result = Open({Player("Me", 800), Player("Rival", 700)});
    EXPECT_EQ(result->uiOtherPlayer->Score(), 700);
    EXPECT_EQ(result->UILocalPlayer()->PointText(), "+10");
}

TEST_F(BattleResultTest, APauseWhileTheBotCountsUpShowsItsFinalScoreAtOnceAndSavesOnce) {
    // A bot that is to win, so the screen has to count its score up and the result stays open
    // meanwhile.
    BattleManager::Bot = Bot(false);
    BattleResultManager* result = Open({Player("Me", 800), Player("Bot", 700)});
    ASSERT_TRUE(result->isWaitingToShowResult);
    // The count-up has begun from the bot's last score of the battle.
    ASSERT_TRUE(StepUntil([&] { return result->uiOtherPlayer->Score() != 700; }, 2));
    // Below 800 + 10, the lowest score the bot can end with, so the pause surely falls inside the
    // count-up.
    EXPECT_LT(result->uiOtherPlayer->Score(), 810);
    // No frame is stepped between the pause and the checks: the call itself has to set the final
    // score and end the wait.
    result->OnApplicationPause(true);
    EXPECT_FALSE(result->isWaitingToShowResult);
    const int final = result->uiOtherPlayer->Score();
    EXPECT_GE(final, 810);
    EXPECT_LE(final, 829);
    result->OnApplicationPause(false);
    result->OnApplicationPause(true);
    result->OnApplicationPause(false);
    // Long enough for a count-up that was still running to move the score again, or for one of the
    // repeated pauses to save a second time.
    harness->Step(120);
    EXPECT_EQ(result->uiOtherPlayer->Score(), final);
    EXPECT_EQ(result->UILocalPlayer()->PointText(), "+3");
    ASSERT_EQ(backend->submissions.size(), 1u);
    EXPECT_EQ(result->SavedResults(), 1);
}

TEST_F(BattleResultTest, TheAdBreakAsksForTheOnlineInterstitialAfterItsWaitOrANativeAdWhenThereIsNone) {
    struct Case {
        const char* name;
        bool timeOk, loaded, nativeLoaded;
        bool asks;       // an interstitial is asked for
        double askedAt;  // seconds after the scene started
        int nativeShows;
    };
    // The interstitial needs both its time and a loaded ad to be shown. When the time is right it
    // is asked for even without an ad, but then with no wait and with the native ad following.
    // When it is too soon it is not asked for, and the native ad shows if it has loaded.
    const std::vector<Case> cases = {
        {"time and an ad: the overlay's wait first", true, true, false, true, 0.68, 0},
        {"time without an ad: asked at once, then the native ad", true, false, true, true, 0, 1},
        {"too soon: no interstitial, the native ad", false, true, true, false, 0, 1},
        {"too soon and no native ad", false, true, false, false, 0, 0},
    };
    using services::adsim::LoadOutcome;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The simulated network fills what the case has, and the remote times
        // make the first interstitial due at once or far off.
        auto sim = std::make_unique<Quofen::Ads::testing::SimulatedAds>();
        // The outcomes are scripted before the start, so that the first loads already meet them.
        sim->Script().SetDefaultLoad(Quofen::Ads::testing::SIM_INTER, c.loaded ? LoadOutcome::Fill : LoadOutcome::NoFill);
        sim->Script().SetDefaultLoad(Quofen::Ads::AdmobNativeView::NATIVE_UNIT_ANDROID,
                                     c.nativeLoaded ? LoadOutcome::Fill : LoadOutcome::NoFill);
        Quofen::GameManager::Instance()->UpdateNewRemoteconfig(
            Quofen::RemoteConfigView::Parse(std::string(R"({"LeaderboardEnable":true,"Ads_NativeEnable":true,)") +
                                            (c.timeOk ? R"("InterstitialFirstTimeShow":0})"
                                                      : R"("InterstitialFirstTimeShow":100000})")),
            false);
        ASSERT_TRUE(sim->Start(*harness, Quofen::GameManager::Instance()->RemoteConfigData()));
        auto& native = *Quofen::Ads::AdmobNativeAdsController::Instance();
        harness->RunFor(1.2);  // the native ad's load, a second after the SDK
        // Makes sure the case really has the native ad it describes before the scene is opened.
        ASSERT_EQ(native.IsLoaded(), c.nativeLoaded);
        auto ads = sim->recorder;
        engine::Prefs::SetString(PvPConstant::BattleStats, PhotonPlayerModel::ListToJson({Player("Me", 9), Player("Rival", 5)}));
        // The clock is read just before the build, and the scene is built here and not through
        // Open, whose three steps would pass before a request could be timed.
        const double opened = engine::Time::timeAsDouble();
        BattleResultManager* result = Quofen::BattleResultSceneView::Build();
        double askedAt = -1;
        // Steps up to 180 frames, so an ad break that never ends fails the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 180 && !result->IsAdBreakDone(); ++frame) {
            harness->Step();
            // Only the first request is timed; askedAt stays at -1 until there is one.
            if (askedAt < 0 && !ads->interstitialRequests.empty()) askedAt = engine::Time::timeAsDouble() - opened;
            // Closes the native ad as the player would, as soon as its canvas is on.
            if (native.m_uiCanvas->activeSelf()) native.m_nativeObject->OnButtonClose();
        }
        EXPECT_TRUE(result->IsAdBreakDone());
        // A shown interstitial starts the count of games again.
        EXPECT_EQ(ads->CountGamePlayAds(), c.asks && c.loaded ? 0 : 1);
        if (c.asks) {
            ASSERT_EQ(ads->interstitialRequests, std::vector<std::string>{"online"});
            // Requests are noticed only after a whole frame, so two frames at 60 per second are
            // allowed around 0.68 s or 0 s.
            EXPECT_NEAR(askedAt, c.askedAt, 2.0 / 60 + 1e-6);
        } else {
            EXPECT_TRUE(ads->interstitialRequests.empty());
        }
        EXPECT_EQ(ads->nativeShows, c.nativeShows);
        Reload();
        // The scene is replaced first and the simulated network removed after it, with one more
        // frame before the next case makes its own.
        sim.reset();
        harness->Step();
    }
}

TEST_F(BattleResultTest, TheFirstBattlePopupShowsOnceOnTheFirstSettledBattle) {
    BattleResultManager* first = Open({Player("Me", 900), Player("Rival", 500)});
    auto* popup = first->finishFirstBattle.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->uiLocalPlayer->PointText(), "+10");
    // The stored flag, not the scene, remembers that the popup was shown, so it still holds after
    // the reload below.
    EXPECT_EQ(engine::Prefs::GetInt(Quofen::QFPlayerPrefsDefine::IS_FINISH_FIRST_BATTLE, 0), 1);
    Reload();
    // A settled battle like the first, though lost; the popup is not even created this time.
    BattleResultManager* second = Open({Player("Me", 100), Player("Rival", 500)});
    EXPECT_EQ(second->finishFirstBattle.Get(), nullptr);
}

TEST_F(BattleResultTest, AnOpponentWhoStopsScoringIsSettledFromTheStoredBattleAfter30Seconds) {
    launcher->Connect();
    ASSERT_TRUE(Settle([&] { return Net().InRoom(); }));
    // A second real client plays the opponent. It has to be stepped along with the player's own,
    // which is why it is handed to Settle and StepUntil below.
    TestClient peer(server.Url());
    Card(peer, false);
    ASSERT_TRUE(Connect(peer));
    peer->JoinOrCreateRoom("Amateur", {});
    ASSERT_TRUE(Settle([&] { return peer->InRoom() && Net().PlayerList().size() == 2; }, &peer));
    if (auto* lobby = Lobby()) lobby->gameObject()->SetActive(false);
    // With the lobby hidden and the launcher gone, the result screen is left alone with the room,
    // while the connection itself stays open.
    engine::GameObject::Destroy(launcher->gameObject());
    // The player is finished at 640. The peer below sends a score but never says it has finished,
    // and this is what makes the result screen wait.
    Net().SetCustomProperties(Net().LocalPlayer().ActorNumber,
                              {{PvPConstant::CustomPlayer_Score, 640}, {PvPConstant::CustomPlayer_IsFinished, true}});
    peer->SetCustomProperties(peer->LocalPlayer().ActorNumber, {{PvPConstant::CustomPlayer_Score, 700}});
    // The peer's score travels through the server, so the test waits until it has arrived here.
    // The property is looked for before it is read, since it may not be there yet.
    ASSERT_TRUE(Settle([&] {
        const auto others = Net().PlayerListOthers();
        return !others.empty() && others.front().CustomProperties.count(PvPConstant::CustomPlayer_Score) &&
               std::get<int32_t>(others.front().CustomProperties.at(PvPConstant::CustomPlayer_Score)) == 700;
    }, &peer));
    // The stored 650 differs from the live 700 on purpose: the screen first shows the live score,
    // while the final settlement uses the stored one.
    BattleResultManager* result = Open({Player("Me", 640), Player("Peer", 650)});
    EXPECT_TRUE(result->isWaitingToShowResult);
    EXPECT_EQ(result->uiOtherPlayer->Score(), 700);
    // Still waiting well inside the 30 s.
    StepUntil([] { return false; }, 20, &peer);
    EXPECT_TRUE(result->isWaitingToShowResult);
    EXPECT_TRUE(backend->submissions.empty());
    // 20 + 15 = 35 s in all, enough to pass the 30 s limit.
    ASSERT_TRUE(StepUntil([&] { return !result->isWaitingToShowResult; }, 15, &peer));
    // Settled from "BattleStats": the stored opponent's 650 beats 640.
    EXPECT_EQ(result->UILocalPlayer()->PointText(), "+3");
    // Settling also leaves the room, although the peer is still in it.
    EXPECT_FALSE(Net().InRoom());
    ASSERT_EQ(backend->submissions.size(), 1u);
    // The profile had no Amateur points before, so the submitted total equals the 3 points of this
    // loss.
    EXPECT_EQ(backend->submissions[0].second, 3);
}

}  // namespace
