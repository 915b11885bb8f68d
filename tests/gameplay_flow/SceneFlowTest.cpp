/*
 * Follows a game from a miss to its end: where a game over leads, how the continue popup counts
 * down, what an ad or a subscription changes, the first game's hints and the head-up display. The
 * routing, percentage and scaling rules are checked as plain functions with tables. The rest
 * builds the whole scene on a fake session, posts a game over as an event and steps time by hand.
 * Whether the game ended is read from the session's count of result scene loads, which adds up
 * over a test even when a second scene is built. Consumed tiles and builder options are static, so
 * they need resetting between scenes.
 */
#include "FlowFixture.h"

#include "engine/core/Screen.h"
#include "engine/render/Texture.h"
#include "framework/core/ScoreToImage.h"
#include "framework/ui/ScoreDigitUIImage.h"
#include "framework/core/EventDispatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "gameplay/tiles/NoteStart.h"
#include "gameplay/ui/UIQualityPop.h"

#include <algorithm>
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/ui/MainGameSceneFlow.h"
#include "gameplay/ui/ScaleWithScreen.h"
#include "gameplay/ui/UIPopUpContinue.h"
#include "gameplay/ui/UIPopupMaingameTutorial.h"

namespace flow_test {

using Route = MainGameSceneManager::GameOverRoute;

// The tutorial outranks every other rule: the last row has three stars in a battle and still gives
// the hint. After that, any one of no score, three stars or a battle ends the game, and only what
// is left gets the offer.
TEST(GameOverRouting, Table) {
    struct Case {
        bool tutorial;
        int score;
        int stars;
        bool battle;
        Route expected;
    } cases[] = {
        {false, 0, 0, false, Route::EndGame},         // nothing scored: no continue
        {false, 40, 3, false, Route::EndGame},        // three stars
        {false, 40, 2, true, Route::EndGame},         // battles never continue
        {false, 40, 2, false, Route::ContinuePopup},  // otherwise the offer
        {false, 1, 0, false, Route::ContinuePopup},
        {true, 0, 0, false, Route::TutorialHint},     // the first game only hints
        {true, 40, 3, true, Route::TutorialHint},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainGameSceneManager::Route(c.tutorial, c.score, c.stars, c.battle), c.expected)
            << c.tutorial << " " << c.score << " " << c.stars << " " << c.battle;
}

TEST(GameOverRouting, ProgressPercentRoundsHalfToEven) {
    // The halves are the point: 7 of 8 is 87.5 and goes up to 88, 1 of 8 is 12.5 and goes down to
    // 12, since a tie goes to the even number. The last row has no tiles at all and must give 0
    // instead of dividing by zero.
    struct Case {
        int consumed, tiles, percent;
    } cases[] = {{7, 8, 88}, {1, 8, 12}, {3, 8, 38}, {8, 8, 100}, {0, 8, 0}, {5, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MainGameSceneManager::ProgressPercent(c.consumed, c.tiles), c.percent) << c.consumed << "/" << c.tiles;
}

TEST(ScaleWithScreen, TallPhoneAgainstTheDesignScreen) {
    // Both are screen shape over design shape: 0.4615 / 0.5625 gives w, and h is its inverse, so a
    // tall phone has w below 1 and h above 1.
    const float w = (1080.0f / 2340.0f) / (1080.0f / 1920.0f); // about 0.821
    const float h = (2340.0f / 1080.0f) / (1920.0f / 1080.0f); // about 1.219
    struct Case {
        // In most modes the factor is the scale that was worked out, but None hands back the 0.5
        // passed in, and MatchHeightMax1 limits x and y to 1 while its factor stays at h.
        ScaleMode mode;
        float x, y, factor;
    } cases[] = {
        {ScaleMode::None, 1, 1, 0.5f},
        {ScaleMode::MatchWidth, w, w, w},
        {ScaleMode::MatchHeight, h, h, h},
        {ScaleMode::KeepWidth, 1, h, h},
        {ScaleMode::KeepHeight, w, 1, w},
        {ScaleMode::MatchWidthAndPortrait, w, w, w},
        {ScaleMode::MatchWidthAndKeepHeight, w, w, w},
        {ScaleMode::MatchHeightMax1, 1, 1, h},
    };
    EXPECT_NEAR(w, 0.821f, 0.001f);
    for (const Case& c : cases) {
        const auto r = ScaleWithScreen::Compute(c.mode, 1080, 2340, 0.5f);
        EXPECT_NEAR(r.x, c.x, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(r.y, c.y, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(r.factor, c.factor, 1e-4f) << static_cast<int>(c.mode);
    }
    // A wide screen: portrait matching stops at 1, keep-height keeps y.
    const auto wide = ScaleWithScreen::Compute(ScaleMode::MatchWidthAndPortrait, 1536, 2048);
    EXPECT_FLOAT_EQ(wide.x, 1.0f);
    const auto keep = ScaleWithScreen::Compute(ScaleMode::MatchWidthAndKeepHeight, 1536, 2048);
    EXPECT_FLOAT_EQ(keep.y, 1.0f);
    EXPECT_GT(keep.x, 1.0f);
}

// The full game scene on a local session; a game over is posted the way the
// play loop posts it.
class GameSceneFlowTest : public FlowTest {
protected:
    // Deleting the preference makes the scene start as the first game ever played, so it has to
    // happen before the scene is built.
    void Open(int score, bool tutorialPref = false) {
        if (tutorialPref) engine::Prefs::DeleteKey(MainGameSceneManager::PREF_FIRST_TIME_PLAY_GAME);
        session->ChartText = SimpleChart(8);
        // The options are shared by all scenes, so they go back to their defaults first and cannot
        // carry over settings from an earlier test. The fixed seed keeps the tile layout the same.
        GameSceneBuilder::DefaultOptions() = {};
        GameSceneBuilder::DefaultOptions().seed = 3;
        scene = MainGameSceneFlow::Build();
        harness->Step(); // the level loads: a new game, score 0
        // Set only after the level has loaded, because loading starts a new game and would put the
        // score back to 0. With a score of 0 a game over would skip the offer.
        session->Score = score;
    }
    void GameOver() {
        events->PostEvent(BrevaniGamePlay::EVENT_GAME_OVER, std::nullopt);
        harness->Step();
    }
    // Null until the manager has made the popup, so PopupShown checks the pointer first. Tests
    // that call Popup() directly rely on a game over having opened it.
    UIPopUpContinue* Popup() { return scene.manager->ContinuePopup().Get(); }
    bool PopupShown() { return Popup() && Popup()->gameObject()->activeInHierarchy(); }

    GameScene scene;
};

TEST_F(GameSceneFlowTest, CountdownRunsOutAfter3Point8SecondsAndEndsTheGameOnce) {
    Open(12);
    GameOver();
    ASSERT_TRUE(PopupShown());
    harness->RunFor(3.6);
    EXPECT_TRUE(PopupShown());
    // The ring empties in step with the clock: at 3.6 s about 0.05 of it is left. Comparing with
    // the popup's own time avoids depending on exact frame lengths.
    EXPECT_NEAR(Popup()->Fill(), 1.0f - Popup()->CountdownTime() / 3.8f, 1e-5f);
    EXPECT_EQ(session->ResultSceneLoads, 0);
    harness->RunFor(0.3);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(session->ResultSceneLoads, 1);
    // The closing sequence or the tutorial's ending arriving later changes nothing.
    scene.manager->EndGame();
    scene.play->ProcessEndGame();
    harness->RunFor(0.5);
    EXPECT_EQ(session->ResultSceneLoads, 1);
    EXPECT_FALSE(PopupShown()); // no second offer on the way out
}

TEST_F(GameSceneFlowTest, EachOutsideTapTakesOneSecondAndCloseEndsTheGame) {
    Open(12);
    GameOver();
    harness->RunFor(1.0);
    // Two taps add 2 s to the 1 s that has passed, so the popup stands at 3.0 of 3.8. The next 0.7
    // s keeps it open at 3.7 and another 0.2 s takes it past the end.
    Popup()->OnButtonOutside();
    Popup()->OnButtonOutside();
    harness->RunFor(0.7); // 1.7 s passed, 3.7 counted
    EXPECT_TRUE(PopupShown());
    harness->RunFor(0.2);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(session->ResultSceneLoads, 1);

    // A second scene, closed by its button at once.
    scene = {};
    BrevaniGamePlay::NumTileConsumed = 0;
    Open(12);
    GameOver();
    Popup()->OnButtonClose();
    harness->Step();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(session->ResultSceneLoads, 2);
}

TEST_F(GameSceneFlowTest, FailedAdResumesTheCountdownWhereItStood) {
    StartAds();
    RewardAds(false);
    // The network holds its answers about the ad until the test lets them go.
    sim->Script().SetManual(Quofen::Ads::testing::SIM_REWARDED, true);
    Open(12);
    GameOver();
    harness->RunFor(1.0);
    const float before = Popup()->CountdownTime();
    Popup()->OnButtonReviveAds();
    Popup()->OnButtonReviveAds(); // ignored while the ad is on
    ASSERT_EQ(ads->rewardRequests.size(), 1u);
    EXPECT_EQ(ads->rewardRequests[0].placement, "river_continue");
    EXPECT_FALSE(ads->rewardRequests[0].showPopupUnavailable);
    // Six seconds is longer than the whole 3.8 s countdown, so a clock that kept running would
    // have ended the game here.
    harness->RunFor(6.0); // watching: the countdown stands still
    EXPECT_FLOAT_EQ(Popup()->CountdownTime(), before);
    EXPECT_TRUE(Popup()->IsViewingAds());
    sim->Script().SetManual(Quofen::Ads::testing::SIM_REWARDED, false);
    // Manual mode is switched off first so later answers flow by themselves; the ones already held
    // still have to be released by this call.
    sim->Sim().Answers().CompleteAll(Quofen::Ads::testing::SIM_REWARDED);
    ASSERT_TRUE(harness->RunUntil([this] { return !Popup()->IsViewingAds(); }, 1));
    EXPECT_TRUE(Popup()->m_canvasNotifiAds->gameObject()->activeSelf());
    const float resumed = Popup()->CountdownTime();
    EXPECT_NEAR(resumed, before, 0.05f);
    // Runs to 0.2 s before the limit, measured from the time the popup really resumed at, and then
    // 0.3 s more to pass it. A countdown restarted from zero would still be open after that.
    harness->RunFor(3.8 - resumed - 0.2);
    EXPECT_TRUE(PopupShown());
    harness->RunFor(0.3);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(session->ResultSceneLoads, 1);
}

TEST_F(GameSceneFlowTest, GrantedAdContinuesTheGame) {
    StartAds();
    Open(12);
    GameOver();
    harness->RunFor(1.0);
    Popup()->OnButtonReviveAds();
    EXPECT_TRUE(PopupShown()); // the ad is on
    WatchAd();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(scene.play->CurrentGameStage, GameStage::Continue);
    // The event may go through either the tracker or the session's log, so both are added up: it
    // must be sent exactly once overall.
    EXPECT_EQ(tracking->Count("view_ads_to_continue") + static_cast<int>(std::count(
                  session->Logged.begin(), session->Logged.end(), "view_ads_to_continue")),
              1);
    harness->RunFor(5.0); // the popup's countdown no longer runs
    EXPECT_EQ(session->ResultSceneLoads, 0);
    // The next game over offers again, from a fresh countdown.
    GameOver();
    EXPECT_TRUE(PopupShown());
    // Close to zero rather than exactly zero, since the step inside GameOver may already have
    // moved the new countdown by a frame.
    EXPECT_NEAR(Popup()->CountdownTime(), 0.0f, 0.05f);
}

TEST_F(GameSceneFlowTest, SubscribersContinueWithoutAnAd) {
    Quofen::ProfileManager& profile = Profile();
    profile.UserData().IsSubscription = true;
    Open(12);
    GameOver();
    ASSERT_TRUE(PopupShown());
    EXPECT_TRUE(Popup()->IsDisplayVIP());
    EXPECT_TRUE(Popup()->m_objVIPContinue->activeSelf());
    EXPECT_FALSE(Popup()->m_noteStyle->activeSelf());
    // No ads were started in this test, so the game can only continue through the subscription;
    // the empty request list confirms that no ad was asked for.
    Popup()->OnButtonVIPContinue();
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(ads->rewardRequests.empty());
    EXPECT_EQ(scene.play->CurrentGameStage, GameStage::Continue);

    // Becoming a subscriber while the ad offer is open continues at once.
    profile.UserData().IsSubscription = false;
    GameOver();
    ASSERT_TRUE(PopupShown());
    EXPECT_FALSE(Popup()->IsDisplayVIP());
    // The flag alone tells the open popup nothing; it is the posted event that makes it look
    // again. The check follows without a step, so the popup must close while the event is being
    // handled.
    profile.UserData().IsSubscription = true;
    Quofen::EventDispatcher::Instance()->PostEvent(Quofen::QFEventID::VIPStatusChanged);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(session->ResultSceneLoads, 0);
}

TEST_F(GameSceneFlowTest, FirstGameHintsInsteadOfEnding) {
    Open(0, /*tutorialPref=*/true);
    // The scene writes the preference back as it starts, so the tutorial runs once and the next
    // game is an ordinary one.
    EXPECT_TRUE(BrevaniGamePlay::IsTutorialFirstGame);
    EXPECT_EQ(engine::Prefs::GetInt(MainGameSceneManager::PREF_FIRST_TIME_PLAY_GAME), 1);
    UIPopupMaingameTutorial* tip = scene.manager->TutorialPopup().Get();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->gameObject()->activeInHierarchy());
    EXPECT_TRUE(tip->txtTip[0]->activeSelf());
    EXPECT_FALSE(tip->txtTip[1]->activeSelf());
    EXPECT_NEAR(tip->HandTarget().x, scene.start->transform()->position().x, 1e-4f);
    EXPECT_FALSE(scene.hud->m_statusBar->activeSelf());

    GameOver();
    EXPECT_EQ(scene.play->CurrentGameStage, GameStage::Continue);
    EXPECT_FALSE(tip->txtTip[0]->activeSelf());
    EXPECT_TRUE(tip->txtTip[1]->activeSelf());
    EXPECT_EQ(session->ResultSceneLoads, 0);
    // Stronger than a hidden popup: with the hint taking its place, the continue popup was never
    // even made.
    EXPECT_EQ(scene.manager->ContinuePopup().Get(), nullptr);
    // Any touch closes the hint.
    harness->TouchDown(0, {270, 480});
    harness->Step();
    harness->TouchUp(0, {270, 480});
    harness->Step();
    EXPECT_FALSE(tip->gameObject()->activeInHierarchy());
}

namespace {
// The digits the score images show, left to right, "-" for an image that is
// shown without a digit sprite.
std::string ShownDigits(const UIMainGameController& hud) {
    std::string shown;
    // Images that are hidden are skipped, so leftover digits of a longer score show up in the
    // result only if they are wrongly still active.
    for (Quofen::ScoreDigitImage* digit : hud.m_uiScoreChallenge->imgNumber) {
        auto* behaviour = dynamic_cast<Quofen::ScoreDigitUIImage*>(digit);
        if (!behaviour || !behaviour->gameObject()->activeInHierarchy()) continue;
        const auto* image = behaviour->gameObject()->GetComponent<engine::ui::Image>();
        // The digit is read from the last character of the sprite's name, so the sprites must be
        // named to end in their digit. The empty check matters because back() on an empty string
        // is undefined.
        shown += image && image->sprite && !image->sprite->name.empty() ? image->sprite->name.back() : '-';
    }
    return shown;
}
}  // namespace

TEST_F(GameSceneFlowTest, HudShowsScoreQualityProgressAndStars) {
    Open(0);
    UIMainGameController& hud = *scene.hud;
    EXPECT_EQ(hud.m_txtSongName->text, "Ode to Joy");
    EXPECT_EQ(hud.m_txtBestScore->text, "Best Score: 0");
    session->Score = 7;
    BrevaniGamePlay::NumTileConsumed = 2;
    // The payload of 2 selects the praise text at index 1, and the 2 consumed tiles out of the
    // chart's 8 put the slider at 0.25. Score and tiles are set first because the display reads
    // them when the event arrives.
    events->PostEvent(BrevaniGamePlay::EVENT_INCREASE_SCORE, 2);
    ASSERT_TRUE(hud.m_uiScoreChallenge);
    EXPECT_EQ(hud.m_txtScore.Get(), nullptr);
    EXPECT_EQ(ShownDigits(hud), "7");
    EXPECT_FALSE(hud.m_animTxtQualityCat[0]->gameObject()->activeSelf());
    EXPECT_TRUE(hud.m_animTxtQualityCat[1]->gameObject()->activeSelf());
    EXPECT_EQ(hud.m_animTxtQualityCat[1]->LastState(), "cau_khen");
    EXPECT_NEAR(hud.m_sliChallengeScore->value(), 2.0f / 8.0f, 1e-5f);
    // A hold bonus updates the digits only.
    session->Score = 9;
    events->PostEvent(BrevaniGamePlay::EVENT_INCREASE_SCORE, std::nullopt);
    EXPECT_EQ(ShownDigits(hud), "9");
    // Still one play from the earlier event: without a payload the praise animation must not start
    // again.
    EXPECT_EQ(hud.m_animTxtQualityCat[1]->PlayCount(), 1);
    // Each digit its own sprite, the spare images hidden again as it shrinks.
    for (auto [score, digits] : {std::pair{1203, "1203"}, {987654, "987654"}, {40, "40"}}) {
        session->Score = score;
        events->PostEvent(BrevaniGamePlay::EVENT_INCREASE_SCORE, std::nullopt);
        EXPECT_EQ(ShownDigits(hud), digits) << score;
    }

    for (int star = 1; star <= 3; ++star) {
        session->Star = star;
        // The star count is held by the session and by the play controller, so both are set before
        // the display is told to show it.
        scene.play->CurrentNumStar = star;
        hud.ProcessShowStar(false);
        EXPECT_TRUE(hud.m_objStarChallenge[static_cast<std::size_t>(star - 1)]->activeSelf());
        EXPECT_FALSE(hud.m_imgStarNormal[static_cast<std::size_t>(star - 1)]->enabled());
    }
    // Three stars: fireworks after 1 s, the game ends 3 s later.
    harness->RunFor(1.1);
    EXPECT_TRUE(hud.m_vfxCompletedSong->activeSelf());
    EXPECT_EQ(music->OneShots().back(), UIMainGameController::SOUND_HANDCLAP);
    // With the 1.1 s before it this makes 4.6 s, past the 4 s at which the game ends by itself.
    harness->RunFor(3.5);
    EXPECT_EQ(session->ResultSceneLoads, 1); // no continue offered at three stars
}

} // namespace flow_test
