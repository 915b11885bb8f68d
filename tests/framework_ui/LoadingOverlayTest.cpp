/*
 * Follows the two loading overlays from showing to closing and checks their texts, fill, timing
 * and how often the close action runs. The fixture gets both from the LoadingScreenManager, tests
 * show them through it, and the harness then advances time until a timer, an ad event or a direct
 * close hides them. One rule runs through the tests: a close action runs at most once for each
 * showing. The ad break counts in scaled time and the default overlay in unscaled time, so the
 * tests change the time scale to tell them apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrameworkUiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/loading/IInterstitialEvents.h"
#include "framework/ui/loading/LoadingScreenManager.h"
#include "framework/ui/loading/UILoadingScreenBreakAds.h"
#include "framework/ui/loading/UILoadingScreenDefault.h"
#include "framework/ports/Port.h"

using namespace Quofen;

namespace {

class Overlays : public ::testing::Test {
protected:
    Overlays() : harness(fwui::Screen()) {
        // The port is static, so it is reset before the manager exists and again in the
        // destructor; listeners from one test must not hear another's events.
        Port<IInterstitialEvents>::Reset();
        manager = LoadingScreenManager::Instance();
        harness.Step();
        breakAds = manager->m_breakAdsScreen.Get();
        loading = manager->m_loadingScreen.Get();
    }
    ~Overlays() override {
        // Some tests slow or stop time, and the scale is static as well.
        engine::Time::SetTimeScale(1);
        Port<IInterstitialEvents>::Reset();
    }
    bool BreakShown() const { return breakAds->gameObject()->activeSelf(); }
    bool DefaultShown() const { return loading->gameObject()->activeSelf(); }
    // Game seconds until the overlay hides itself.
    double SecondsUntilHidden(engine::GameObject* go, double limit) {
        // Measured on the unscaled clock, so the result means the same at any time scale. If the
        // overlay never hides, the wait ends at the limit and the caller's comparison fails.
        const double start = engine::Time::unscaledTimeAsDouble();
        harness.RunUntil([go] { return !go->activeSelf(); }, limit);
        return engine::Time::unscaledTimeAsDouble() - start;
    }

    fwui::SeamReset seams;
    engine::testing::Harness harness;
    LoadingScreenManager* manager = nullptr;
    UILoadingScreenBreakAds* breakAds = nullptr;
    UILoadingScreenDefault* loading = nullptr;
    int closes = 0;
};

TEST_F(Overlays, BothOverlaysStartHiddenUnderThePersistentManager) {
    ASSERT_NE(breakAds, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(BreakShown());
    EXPECT_FALSE(DefaultShown());
    EXPECT_FALSE(manager->IsLoading);
}

TEST_F(Overlays, AdBreakWithClosingCountdownEmptiesOverFiveSecondsThenCloses) {
    // The 0 means no countdown before the ad, and true asks for the closing one, which runs for
    // five seconds.
    manager->Show(LoadingScreenType::BreakAds, [this] { ++closes; }, 0, true);
    EXPECT_TRUE(manager->IsLoading);
    EXPECT_TRUE(BreakShown());
    EXPECT_TRUE(breakAds->m_groupCountdownClose->activeSelf());
    EXPECT_EQ(breakAds->m_txtCountdownClose->text, "5");
    EXPECT_FLOAT_EQ(breakAds->m_imgLoadingPercent->fillAmount, 1.0f);

    harness.RunFor(2.5);
    // Half of the five seconds have gone, so the bar, which started full, is at one half.
    EXPECT_NEAR(breakAds->m_imgLoadingPercent->fillAmount, 0.5f, 0.01f);
    EXPECT_TRUE(BreakShown());
    const double rest = SecondsUntilHidden(breakAds->gameObject(), 5);
    EXPECT_NEAR(2.5 + rest, 5.0, 0.05);
    EXPECT_EQ(closes, 1);
}

TEST_F(Overlays, AdBreakStartCountdownCountsDownAndClosesAfterEightSecondsOfScaledTime) {
    manager->Show(LoadingScreenType::BreakAds, [this] { ++closes; }, 3, false);
    EXPECT_EQ(breakAds->m_txtAdsBreak->text, "Ads will start in 3s");
    EXPECT_FALSE(breakAds->m_groupCountdownClose->activeSelf());
    harness.RunFor(1.0);
    EXPECT_EQ(breakAds->m_txtAdsBreak->text, "Ads will start in 2s");
    // At 3.5 s the three-second countdown is over; the text stays at 0 and the overlay stays up,
    // with 8 - 3.5 = 4.5 s to go.
    harness.RunFor(2.5);
    EXPECT_EQ(breakAds->m_txtAdsBreak->text, "Ads will start in 0s");

    // Scaled time: at half speed the remaining 4.5 s take 9 s.
    engine::Time::SetTimeScale(0.5f);
    const double rest = SecondsUntilHidden(breakAds->gameObject(), 12);
    EXPECT_NEAR(rest, 9.0, 0.1);
    EXPECT_EQ(closes, 1);
}

TEST_F(Overlays, AdBreakWithoutCountdownsSaysAdBreak) {
    // Old text, to show that a showing without a countdown writes its own caption and does not
    // keep the last one.
    breakAds->m_txtAdsBreak->SetText("left over");
    manager->Show(LoadingScreenType::BreakAds, nullptr, 0, false);
    EXPECT_EQ(breakAds->m_txtAdsBreak->text, "Ad Break...");
    EXPECT_FALSE(breakAds->m_groupCountdownClose->activeSelf());
}

TEST_F(Overlays, AClosedInterstitialClosesTheShownAdBreakOnceAndNothingWhenHidden) {
    // Before any showing the overlay does not listen; after, it always does.
    Port<IInterstitialEvents>::Get().PostInterstitialClosed();
    EXPECT_FALSE(BreakShown());
    manager->Show(LoadingScreenType::BreakAds, [this] { ++closes; }, 0, true);
    harness.Step();
    Port<IInterstitialEvents>::Get().PostInterstitialClosed();
    EXPECT_FALSE(BreakShown());
    EXPECT_EQ(closes, 1);
    // By now the overlay is hidden: neither another ad event nor a direct close may run the action
    // again. The six seconds after that outlast the five-second countdown, so a timer left running
    // would show up in the count.
    Port<IInterstitialEvents>::Get().PostInterstitialClosed();
    manager->Close();
    harness.RunFor(6);
    EXPECT_FALSE(BreakShown());
    EXPECT_EQ(closes, 1);
}

TEST_F(Overlays, DefaultOverlayAnimatesAndClosesAfterTenSecondsEvenWhenPaused) {
    // With scaled time stopped, only an overlay that runs on unscaled time can animate and close.
    engine::Time::SetTimeScale(0);
    const double shownAt = engine::Time::unscaledTimeAsDouble();
    // The countdown arguments make no difference to this overlay: the text still cycles and it
    // still closes after ten seconds.
    manager->Show(LoadingScreenType::Default, [this] { ++closes; }, 7, true);
    EXPECT_TRUE(DefaultShown());
    harness.RunFor(0.32);
    EXPECT_EQ(loading->m_txtLoading->text, "Loading.");
    EXPECT_LT(loading->m_loadingCircle->transform()->localRotation, -25.0f);
    // Each wait of 0.32 s brings the next text, and after three dots the cycle starts again with
    // none.
    for (const char* next : {"Loading..", "Loading...", "Loading"}) {
        harness.RunFor(0.32);
        EXPECT_EQ(loading->m_txtLoading->text, next);
    }
    SecondsUntilHidden(loading->gameObject(), 12);
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - shownAt, 10.0, 0.05);
    EXPECT_EQ(closes, 1);
}

TEST_F(Overlays, ManagerClosesRunTheActionOnceAndCustomShowsNothing) {
    manager->Show(LoadingScreenType::Default, [this] { ++closes; });
    // Adds 10 where the other adds 1, so the total shows whose action ran: 1 after the default
    // overlay closes, 11 once the ad break has closed too.
    manager->Show(LoadingScreenType::BreakAds, [this] { closes += 10; }, 0, false);
    manager->CloseLoadingScreen(LoadingScreenType::Default);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(DefaultShown());
    EXPECT_TRUE(BreakShown());
    manager->Close();
    manager->Close();
    EXPECT_EQ(closes, 11);
    EXPECT_FALSE(manager->IsLoading);

    // The custom type has no overlay here. The manager counts as loading until closed, but the
    // action is not run, so the total stays at 11.
    manager->Show(LoadingScreenType::Custom, [this] { ++closes; });
    EXPECT_TRUE(manager->IsLoading);
    EXPECT_FALSE(DefaultShown());
    EXPECT_FALSE(BreakShown());
    manager->Close();
    EXPECT_EQ(closes, 11);
}

}  // namespace
