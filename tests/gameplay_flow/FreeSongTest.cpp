// The result screen's free-song offer: each showing after an interstitial
// counts one view, the third gives the locked song and the count starts over.
#include "FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "gameplay/result/ResultSceneView.h"
#include "gameplay/result/UIPopUpFreeSong.h"
#include "gameplay/result/ZD_ResultController.h"
#include "gameplay/songlist/ZD_UISongListItem.h"

namespace flow_test {

using Quofen::QFPlayerPrefsDefine;
using Quofen::Tessiro::UI::ResultSceneView;
using Quofen::Tessiro::UI::UIPopUpFreeSong;
using Quofen::Tessiro::UI::ZD_ResultController;

namespace {

// The result screen is built anew for each showing, while the profile, preferences and ad
// simulator live on through the test; that is how the view count carries from one screen to the
// next.
class FreeSongTest : public FlowTest {
protected:
    // The popup's template is registered and the popup layer built before the first result screen,
    // because the offer opens by itself during ShowResult. The remote values and the ads come
    // before it too, so an interstitial can load and is due at once.
    void SetUp() override {
        FlowTest::SetUp();
        Game().LoadListSongServers();
        Profile();
        UIPopUpFreeSong::RegisterTemplate();
        Quofen::PopUpTemplates::BuildPopupLayer();
        SetRemote(Remote(true));
        StartAds();
        Game().CurrentSong = *Game().GetSongData(1);
        Game().Song_CurrentStar = 1;
        Game().Song_CurrentScore = 20;
    }
    // Interstitials after every game, and the offer's switch.
    static std::string Remote(bool freeSong) {
        // The three zero times take every waiting period out of the ad rules, so consecutive
        // result screens can each show an interstitial.
        return std::string(R"({"InterstitialFirstTimeShow": 0, "InterstitialTimeShow": 0, "RewardedTimeShow": 0, )") +
               R"("Result_FreeSongInterstitial": )" + (freeSong ? "true}" : "false}");
    }
    // One result screen through its interstitial; the offer it opened, if any.
    UIPopUpFreeSong* ShowResult() {
        // The previous canvas is destroyed first and a frame stepped, so the old screen and its
        // offer cannot be mistaken for the new one. On the first call m_canvas is null and nothing
        // is destroyed.
        if (m_canvas) engine::Object::Destroy(m_canvas);
        harness->Step();
        // The last ad has closed, its close has been heard and the next one is in.
        EXPECT_TRUE(harness->RunUntil([this] { return !sim->Sim().IsFullScreenShowing(); }, 10));
        harness->Step(3);
        // Building the screen before an ad is loaded would let it pass without an interstitial,
        // and the view would not count.
        EXPECT_TRUE(harness->RunUntil([this] { return sim->Facade().IsInterstitialAdsLoaded(); }, 10));
        engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Canvas", 0, 0);
        m_canvas = canvas->gameObject();
        result = ResultSceneView::BuildView(canvas->rectTransform());
        // One second of ad-break overlay comes before the ad; the extra 0.1 s lets the show and
        // the popup happen.
        harness->RunFor(1.1);
        auto popups = engine::FindObjectsOfType<UIPopUpFreeSong>();
        return popups.empty() ? nullptr : popups.front();
    }
    // A tick counts as done when it carries the second sprite, m_sprTick[1]; the comparison is by
    // sprite, not by whether the image is active.
    int Ticks(const UIPopUpFreeSong& popup) const {
        int done = 0;
        for (const auto& tick : popup.m_imgTicks) done += tick->sprite == popup.m_sprTick[1];
        return done;
    }

    ZD_ResultController* result = nullptr;
    engine::GameObject* m_canvas = nullptr;
};

} // namespace

TEST_F(FreeSongTest, ViewsOneTwoThreeThenOneAgainAndTheThirdGivesTheSong) {
    const auto locked = Game().Music_GetNextSongLocked();
    ASSERT_TRUE(locked);
    struct Row {
        int ticks;
        float bar;
        bool claim;
        int stored;
    };
    // The bar runs from the first view to the third, so it is (ticks - 1) / 2: 0, 0.5, 1. The
    // third view already stores 0, which is why the fourth row equals the first.
    const Row rows[] = {{1, 0.0f, false, 1}, {2, 0.5f, false, 2}, {3, 1.0f, true, 0}, {1, 0.0f, false, 1}};
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE(view + 1);
        // Read before the screen opens, because the third view gives this song away and the next
        // locked song would then be a different one. On the fourth view it is that new song, still
        // not owned.
        const auto offered = Game().Music_GetNextSongLocked();
        UIPopUpFreeSong* popup = ShowResult();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->gameObject()->activeInHierarchy());
        EXPECT_EQ(popup->m_timeWatchAd, rows[view].ticks);
        EXPECT_EQ(Ticks(*popup), rows[view].ticks);
        EXPECT_FLOAT_EQ(popup->m_imgPercent->fillAmount, rows[view].bar);
        EXPECT_EQ(popup->m_btnClaim->gameObject()->activeSelf(), rows[view].claim);
        // The default of -1 tells a stored 0, expected after the third view, from a key that was
        // never written.
        EXPECT_EQ(engine::Prefs::GetInt(QFPlayerPrefsDefine::COUNT_VIEW_INTERSTITIAL, -1), rows[view].stored);
        EXPECT_EQ(popup->m_songItem->m_songData.ID, offered->ID) << "the row shows the song on offer";
        // Ownership is checked before any button is pressed: the third showing itself gives the
        // song, not a press on the claim button.
        EXPECT_EQ(Profile().IsOwnedSongPremium(*offered), rows[view].claim);
        if (rows[view].claim) {
            EXPECT_TRUE(popup->m_songItem->m_btnPlay->activeSelf()) << "the row shows the song unlocked";
        }
        popup->OnButtonClosePopUp();
        harness->Step();
        EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
    }
    EXPECT_TRUE(Profile().IsOwnedSongPremium(*locked));
    EXPECT_EQ(tracking->Count(UIPopUpFreeSong::EVENT_SHOW), 4);
    EXPECT_EQ(tracking->Count(UIPopUpFreeSong::EVENT_CLOSE), 4);
}

TEST_F(FreeSongTest, OnlyAShownInterstitialWithTheSwitchOnOpensTheOffer) {
    // Two separate reasons for no offer: first the show fails with the switch on, then the show is
    // allowed but the switch is off.
    sim->Script().FailNextShow(Quofen::Ads::testing::SIM_INTER);
    EXPECT_EQ(ShowResult(), nullptr);
    SetRemote(Remote(false));
    EXPECT_EQ(ShowResult(), nullptr);
    EXPECT_EQ(sim->Script().Calls(Quofen::Ads::testing::SIM_INTER, "show"), 2) << "both were asked to show";
    EXPECT_EQ(engine::Prefs::GetInt(QFPlayerPrefsDefine::COUNT_VIEW_INTERSTITIAL, 0), 0) << "no view was counted";
}

TEST(FreeSongCount, AStoredCountOutsideZeroToTwoStartsOver) {
    // Valid stored counts are 0, 1 and 2. One below the range, the first above it and one far
    // above all behave like 0: this is view 1, 1 is stored and nothing unlocks.
    for (int stored : {-4, 3, 99}) {
        const auto progress = UIPopUpFreeSong::Advance(stored);
        EXPECT_EQ(progress.shown, 1) << stored;
        EXPECT_EQ(progress.stored, 1) << stored;
        EXPECT_FALSE(progress.unlocks) << stored;
    }
}

} // namespace flow_test
