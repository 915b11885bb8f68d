/*
 * Checks what the result screen does with a finished game: saving stars and score, animating
 * stars, paying out candies, making room for the banner, unlocking the next song and running its
 * ad break. Tests first put the played song, stars and score into the shared game object, then
 * build the screen, which reads them as it starts, so remote values, profile and played game must
 * be set before it opens. The ad tests add a simulated ad network on top and move time forward by
 * hand, to see when the screen waits, gives up or frees its buttons.
 */
#include "FlowFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ui/UISeams.h"
#include "framework/ui/layout/UIBannerAutoResize.h"
#include "framework/ports/IDateSource.h"
#include "gameplay/result/ResultSceneView.h"
#include "gameplay/result/ZD_ResultController.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "home/xmas/UI_PopUp_XMasGacha.h"
#include "home/xmas/XMasViews.h"
#include "ads/native/AdmobNativeAdsController.h"
#include "ads/native/AdmobNativeGameObject.h"

#include <algorithm>
#include <chrono>

namespace flow_test {

using Quofen::Tessiro::UI::ResultSceneView;
using Quofen::Tessiro::UI::ZD_ResultController;

// Loads the song catalogue with a fixed random seed, so that songs can be looked up by id and
// random picks repeat from run to run.
class ResultTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Game().LoadListSongServers();
        Game().SetRandomSeed(5);
        Profile();
    }
    // The game just played: song id with its stars and score.
    void Played(int id, int stars, int score) {
        // The song is copied out of the catalogue, and the lookup is dereferenced unchecked, so
        // the id must exist there.
        Game().CurrentSong = *Game().GetSongData(id);
        Game().Song_CurrentStar = stars;
        Game().Song_CurrentScore = score;
    }
    // The single step lets the new screen start up, so saved results and texts can be checked
    // right after this returns. Anything due later, such as the second star or an ad, needs more
    // time from the caller.
    ZD_ResultController* Open() {
        engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
        ZD_ResultController* result = ResultSceneView::BuildView(canvas->rectTransform());
        harness->Step();
        return result;
    }
    // Counts over everything the fake music player has recorded in the test, so a sound from an
    // earlier screen is included.
    int OneShots(const std::string& path) const {
        return static_cast<int>(std::count(music->OneShots().begin(), music->OneShots().end(), path));
    }
};

// Stars and score are kept independently, each as its own maximum: a stored 2 stars and 100 points
// followed by 1 star and 150 points leaves 2 and 150.
TEST_F(ResultTest, SavesOnlyABetterStarCountAndABetterScore) {
    struct Case {
        int storedStars, storedScore, stars, score, expectStars, expectScore;
    } cases[] = {
        {2, 100, 1, 150, 2, 150}, // better score only
        {1, 200, 3, 50, 3, 200},  // better stars only
        {3, 500, 2, 100, 3, 500}, // neither
        {0, 0, 0, 30, 0, 30},     // no stars: the score still counts
    };
    // Each case gets its own song, ids 3 to 6, so a result saved by one case cannot become the
    // stored best of the next.
    int id = 3;
    for (const Case& c : cases) {
        if (c.storedStars) Profile().Music_TakeStar(id, c.storedStars);
        if (c.storedScore) Profile().Music_TakeHighscore(id, c.storedScore);
        Played(id, c.stars, c.score);
        ZD_ResultController* result = Open();
        EXPECT_EQ(Profile().Music_GetStarTaked(id), c.expectStars) << id;
        EXPECT_EQ(Profile().Music_GetHighscoreTaked(id), c.expectScore) << id;
        // The screen shows the score just played, even where the profile keeps a higher one: 100
        // in the third case against a stored 500.
        EXPECT_EQ(result->m_txtScore->text, std::to_string(c.score));
        EXPECT_EQ(result->m_txtSongName->text, Game().CurrentSong.Name);
        engine::Object::Destroy(result->gameObject());
        harness->Step();
        ++id;
    }
    // One event for each of the four screens, whether or not it brought a better result.
    EXPECT_EQ(tracking->Count("song_end"), 4);
}

TEST_F(ResultTest, StarsPopOneByOneWithTheirSounds) {
    Profile().Music_TakeStar(3, 3);
    Played(3, 2, 40);
    ZD_ResultController* result = Open();
    // The first star appears with the opening frame, the second within another 0.55 s. The third
    // must stay hidden although the profile already holds three stars, since the animation follows
    // the stars just played.
    EXPECT_TRUE(result->m_vfxStar[0]->activeSelf());
    EXPECT_FALSE(result->m_vfxStar[1]->activeSelf());
    harness->RunFor(0.55);
    EXPECT_TRUE(result->m_vfxStar[1]->activeSelf());
    EXPECT_FALSE(result->m_vfxStar[2]->activeSelf());
    harness->RunFor(0.8);
    // The take sound plays once per star, while zd_star_2 belongs to a single star and so is heard
    // once.
    EXPECT_EQ(OneShots("event:/MiniGame/zd_star_take"), 2);
    EXPECT_EQ(OneShots("event:/MiniGame/zd_star_2"), 1);
    EXPECT_EQ(Profile().Music_GetStarTaked(3), 3); // a held three stars stays

    // No stars: no animation, no candies.
    Played(4, 0, 10);
    music->OneShots();
    ZD_ResultController* none = Open();
    harness->RunFor(1.5);
    EXPECT_EQ(none->StarsAnimated(), 0);
    EXPECT_FALSE(none->m_boardCandy->activeSelf());
}

TEST_F(ResultTest, ChristmasGamesEarnOneCandyPerStar) {
    SetRemote(R"({"EventXMasEnable": true})");
    // The event counts as running only after the switch, the finished tutorial and an end time
    // still ahead are in place; the assertion below stops the test early if that is not so.
    engine::Prefs::SetInt(Quofen::QFPlayerPrefsDefine::EVENT_XMAS_TUT_COMPLETED, 1);
    Profile().SetXMasEndTime(Quofen::Port<Quofen::IDateSource>::Get().Now() + std::chrono::hours(48));
    ASSERT_TRUE(Game().IsPlayingEventXMas());
    Profile().SetCandyCollected(2);
    Played(3, 2, 40);
    ZD_ResultController* result = Open();
    // Candies are added to those held: 2 held plus 2 stars gives 4. The screen shows the new total
    // and the gain separately.
    EXPECT_EQ(Profile().CandyCollected(), 4);
    EXPECT_TRUE(result->m_boardCandy->activeSelf());
    EXPECT_EQ(result->m_txtTotalCandy->text, "4");
    EXPECT_EQ(result->m_txtAddingCandy->text, "+2");
    EXPECT_TRUE(result->m_btnXMasEvent->gameObject()->activeSelf()); // more than 3 candies now

    // Its Christmas button opens the claw machine's popup.
    Quofen::PopUpTemplates::BuildPopupLayer();
    Quofen::Tessiro::XMasViews::RegisterTemplates();
    result->m_btnXMasEvent->Press();
    harness->RunFor(0.3);
    auto gacha = engine::FindObjectsOfType<Quofen::Tessiro::UI_PopUp_XMasGacha>();
    ASSERT_EQ(gacha.size(), 1u);
    EXPECT_TRUE(gacha.front()->gameObject()->activeInHierarchy());
    EXPECT_EQ(gacha.front()->m_txtCandy->text, "4");
}

TEST_F(ResultTest, BoardMakesRoomForTheBannerUnlessAdsAreRemoved) {
    // The seam is global, so it is set back to null at the end of the test; otherwise later
    // screens would also get a banner 150 pixels high.
    Quofen::UISeams::AdHeightPixels = [](bool) { return 150.0f; };
    SetRemote(R"({"BannerPosition": 1})");
    Played(3, 1, 20);
    ZD_ResultController* result = Open();
    EXPECT_GT(result->m_uiBanner->m_boardResizer->offsetMin().y, 0.0f);
    EXPECT_GE(ads->bannerShows, 1);
    engine::Object::Destroy(result->gameObject());
    harness->Step();

    // The first screen is already gone, so the second one reads the flag as it opens and leaves
    // the board at the bottom edge, with the same banner height still reported.
    Profile().UserData().IsRemoveAds = true;
    ZD_ResultController* removed = Open();
    EXPECT_EQ(removed->m_uiBanner->m_boardResizer->offsetMin().y, 0.0f);
    Quofen::UISeams::AdHeightPixels = nullptr;
}

TEST_F(ResultTest, FirstThreeStarsUnlockTheNextSong) {
    SetRemote(R"({"Result_UnlockSongIfCompleted": true, "Result_ShowOnlySongLocked": true})");
    // Song 3 has no stars stored yet, so this is its first three-star result, the condition for
    // the unlock.
    Played(3, 3, 90);
    ZD_ResultController* result = Open();
    ASSERT_TRUE(result->NextSong());
    const Quofen::SongDataModel next = *result->NextSong();
    // The song offered by the next button, the first in the list of next songs and the first row
    // on screen must be one and the same, and already owned.
    EXPECT_EQ(next.ID, result->NextSongs().front().ID);
    EXPECT_TRUE(Profile().IsOwnedSongPremium(next));
    EXPECT_FALSE(result->ShowsDailySong());
    EXPECT_EQ(result->m_songList->Songs().front().ID, next.ID);
    EXPECT_TRUE(result->m_btnNext->gameObject()->activeSelf());
}

// Uses the plain FlowTest fixture because ResultTest loads the catalogue in its SetUp. The current
// song is therefore filled in by hand instead of being looked up.
TEST_F(FlowTest, EmptyNextListHidesNextAndUnlocksNothing) {
    // No catalogue: nothing to play next.
    SetRemote(R"({"Result_UnlockSongIfCompleted": true, "MenuHome_SongDailyFree": true})");
    Profile();
    Game().CurrentSong.ID = 77;
    Game().CurrentSong.Name = "Alone";
    Game().Song_CurrentStar = 3;
    Game().Song_CurrentScore = 90;
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
    ZD_ResultController* result = ResultSceneView::BuildView(canvas->rectTransform());
    harness->Step();
    EXPECT_TRUE(result->NextSongs().empty());
    EXPECT_FALSE(result->NextSong());
    EXPECT_FALSE(result->m_btnNext->gameObject()->activeSelf());
    EXPECT_FALSE(result->ShowsDailySong());
    EXPECT_EQ(Profile().Music_GetStarTaked(77), 3); // the result itself is still saved
    // Pressing next with no song to go to must return without loading a scene; the handler is
    // called directly because the button itself is hidden.
    result->OnButtonNextSong();
    EXPECT_TRUE(router->loads.empty());
}

// Leaves the ads stopped, so that each test can script the network's answers or change the remote
// values before it calls StartAds.
class ResultAdsTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        // The first interstitial of the run may come at once.
        SetRemote(R"({"InterstitialFirstTimeShow": 0})");
        Game().IsFirstTime = true;
        Played(3, 1, 20);
    }
    static std::size_t ShownListeners() { return Quofen::Ads::QFAdsEvent::Interstitial::OnAdShowEvent.Count(); }
    // Dereferences the singleton, so the controller must exist by then; the tests here call it
    // only after StartAds.
    Quofen::Ads::AdmobNativeAdsController& Native() { return *Quofen::Ads::AdmobNativeAdsController::Instance(); }
};

TEST_F(ResultAdsTest, InterstitialShownAtOnceIsHeard) {
    StartAds();
    // Taken after the ads start but before the screen opens. The same number at the end proves
    // that the screen removed its own listener once the show was heard.
    const std::size_t listeners = ShownListeners();
    ZD_ResultController* result = Open();
    harness->RunFor(1.1); // the ad-break overlay's second, then the ad
    EXPECT_EQ(ads->interstitialRequests, std::vector<std::string>{"result"});
    EXPECT_EQ(sim->Script().Calls(Quofen::Ads::testing::SIM_INTER, "show"), 1);
    EXPECT_EQ(ads->CountGamePlayAds(), 0); // the show starts the count again
    EXPECT_TRUE(result->WasShowAds());
    EXPECT_FALSE(result->IsWaitInterstitialAds());
    EXPECT_EQ(tracking->Count("first_ads_show"), 1);
    EXPECT_EQ(ShownListeners(), listeners);
    result->OnButtonHome();
    EXPECT_EQ(router->loads, std::vector<int>{2});
}

TEST_F(ResultAdsTest, FailedOrUnansweredInterstitialOnlyFreesTheButtons) {
    using services::adsim::LoadOutcome;
    const char* unit = Quofen::Ads::testing::SIM_INTER;
    // Queued before StartAds so that the very first load receives the no-fill answer and the
    // screen opens without an ad to show.
    sim->Script().QueueLoads(unit, {LoadOutcome::NoFill});
    StartAds();
    ZD_ResultController* failed = Open();
    harness->RunFor(1.1);
    EXPECT_FALSE(failed->IsWaitInterstitialAds());
    EXPECT_FALSE(failed->WasShowAds());
    EXPECT_TRUE(failed->IsAdBreakDone());
    engine::Object::Destroy(failed->gameObject());
    harness->Step();

    // The retried load fills; the network then holds every answer about it.
    ASSERT_TRUE(harness->RunUntil([this] { return sim->Facade().IsInterstitialAdsLoaded(); }, 10));
    sim->Script().SetManual(unit, true);
    ZD_ResultController* silent = Open();
    // The screen still waits at 9 s and has given up by 11.5 s, so its limit lies between the two.
    // Both checks are needed: the first proves the buttons are held, the second that silence
    // cannot hold them for good.
    harness->RunFor(9.0);
    EXPECT_TRUE(silent->IsWaitInterstitialAds());
    silent->OnButtonReplay(); // ignored while waiting
    silent->OnButtonHome();
    EXPECT_TRUE(router->loads.empty());
    harness->RunFor(2.5);
    EXPECT_FALSE(silent->IsWaitInterstitialAds());
    EXPECT_FALSE(silent->WasShowAds());
    EXPECT_EQ(tracking->Count("first_ads_show"), 0);
    // A late answer after the screen gave up changes nothing.
    sim->Script().SetManual(unit, false);
    // The count must be above zero, or no late answer would have been delivered and the checks
    // after it would prove nothing.
    EXPECT_GT(sim->Sim().Answers().CompleteAll(unit), 0);
    harness->Step(2);
    EXPECT_EQ(tracking->Count("first_ads_show"), 0);
    silent->OnButtonHome();
    EXPECT_EQ(router->loads, std::vector<int>{2});
}

TEST_F(ResultAdsTest, NativeAdWhenNoInterstitialAndNeverForRemoveAds) {
    // The first interstitial waits its 30 s again: the native ad comes instead.
    SetRemote(R"({"Ads_NativeEnable": true})");
    StartAds();
    ASSERT_TRUE(harness->RunUntil([this] { return Native().IsLoaded(); }, 5));
    ZD_ResultController* result = Open();
    harness->RunFor(1.1);
    EXPECT_EQ(ads->nativeShows, 1);
    EXPECT_TRUE(Native().m_uiCanvas->activeSelf());
    // The native ad holds the buttons just as an interstitial does; only closing the panel ends
    // the wait.
    EXPECT_TRUE(result->IsWaitInterstitialAds());
    harness->RunFor(3.0); // the panel's countdown, then its close button
    Native().m_nativeObject->OnButtonClose();
    harness->Step();
    EXPECT_FALSE(result->IsWaitInterstitialAds());
    EXPECT_TRUE(result->IsAdBreakDone());
    engine::Object::Destroy(result->gameObject());
    harness->Step();

    // A native ad is ready again before ads are removed, so the unchanged show count can only come
    // from the removal and not from a missing ad.
    ASSERT_TRUE(harness->RunUntil([this] { return Native().IsLoaded(); }, 5));
    Quofen::Ads::QFAds::SetIsRemoveAds(true);
    Open();
    harness->RunFor(1.5);
    EXPECT_EQ(ads->nativeShows, 1);
}

} // namespace flow_test
