// The format components: the second SDK's app-open ad with its expiry, the
// gates on app-open shows, the collapsible banner and the full-screen MREC.
#include <gtest/gtest.h>

#include "AdsTestRig.h"
#include "ads/formats/AdmobAppOpenAds.h"
#include "ads/formats/AdmobBannerCollapsible.h"
#include "ads/formats/MAXMRecFullScreen.h"
#include "engine/resources/Resources.h"

namespace Quofen::Ads::testing {
namespace {

using services::adsim::AppState;
using services::adsim::Delivery;

// Runs each format test twice, once with SDK callbacks delivered on frames and once from a worker
// thread, so tests wait with RunUntil for events instead of expecting them at once. The rig boots
// the controller over simulated networks and counts loads per unit. Two clocks are in play:
// harness frames drive waits and countdowns, while the fixture's own time value drives ad expiry
// and moves only when a test adds to it. App-open tests boot, wait for an ad, then simulate a
// return to the app to trigger a show.
class AdFormatsTest : public ::testing::TestWithParam<Delivery> {
protected:
    AdsTestRig rig{GetParam()};
    std::int64_t now = engine::DateTime(2026, 12, 1, 8, 0, 0).ToUnixTimeUtc();

    void SetUp() override {
        // The lambda reads the member at each call, so adding seconds to now ages the loaded ads
        // without running frames.
        engine::DateTime::SetClock([this] { return now; });
    }

    AdmobAppOpenAds* BootWithAppOpen() {
        rig.Boot(1, true);
        auto* open = dynamic_cast<AdmobAppOpenAds*>(rig.controller->AppOpenAd());
        // EXPECT is used because ASSERT cannot return from a function with a result. The pointer
        // may therefore be null, which the wait below guards against and callers that use it must
        // check.
        EXPECT_TRUE(open);
        EXPECT_TRUE(rig.RunUntil([&] { return open && open->HasAd(); }));
        return open;
    }
    void ComeBack() {
        // A show is triggered by coming back, so the background state has to be reported before
        // the foreground one.
        rig.Network().NotifyAppState(AppState::Background);
        rig.Network().NotifyAppState(AppState::Foreground);
        rig.Settle();
    }
};

INSTANTIATE_TEST_SUITE_P(Deliveries, AdFormatsTest, ::testing::Values(Delivery::Frames, Delivery::WorkerThread),
                         [](const auto& info) { return info.param == Delivery::Frames ? "Frames" : "Worker"; });

TEST_P(AdFormatsTest, AnAppOpenAdIsShownOnReturnUntilItIsFourHoursOldThenReplaced) {
    AdmobAppOpenAds* open = BootWithAppOpen();
    ASSERT_TRUE(open);
    EXPECT_FALSE(rig.controller->IsAppOpenMAX());
    EXPECT_EQ(rig.Loads(NET_APP_OPEN), 1);

    // 3 h 59 min is 14340 s. The next 60 s make exactly 14400 s, so an ad already counts as
    // expired at four hours, not just after it.
    now += 3 * 3600 + 59 * 60;
    EXPECT_TRUE(rig.controller->IsAppOpenAdsAvailable());
    now += 60;  // four hours
    // The availability check itself starts the replacement: the load count is 2 right after it,
    // before another frame has run.
    EXPECT_FALSE(rig.controller->IsAppOpenAdsAvailable());
    EXPECT_EQ(rig.Loads(NET_APP_OPEN), 2);  // the expired ad is replaced
    ASSERT_TRUE(rig.RunUntil([&] { return open->HasAd(); }));
    // The new ad's age counts from the moved clock, not from the first load.
    EXPECT_EQ(open->LoadTime().ToUnixTimeUtc(), now);

    int opened = 0, closed = 0;
    rig.Listen(QFAdsEvent::AppOpen::OnAdShowEvent, [&](const QFAdInfo& i) {
        EXPECT_EQ(i.Format, "APP_OPEN");
        ++opened;
    });
    rig.Listen(QFAdsEvent::AppOpen::OnAdClosedEvent, [&](const QFAdInfo&) { ++closed; });
    ComeBack();
    ASSERT_TRUE(rig.Sim().IsFullScreenShowing());
    ASSERT_TRUE(rig.RunUntil([&] { return opened == 1; }));
    EXPECT_TRUE(QFAdsEvent::ShowingAds());
    // Waits out the simulator's own skippable delay before asking it to close the ad.
    rig.harness.RunFor(rig.Sim().options().AppOpenSkippableAfter);
    ASSERT_TRUE(rig.Sim().CloseFullScreen());
    ASSERT_TRUE(rig.RunUntil([&] { return closed == 1; }));
    EXPECT_FALSE(QFAdsEvent::ShowingAds());
    rig.Settle();
    EXPECT_EQ(rig.Loads(NET_APP_OPEN), 3);  // loaded again after the close
}

TEST_P(AdFormatsTest, NoAppOpenAdWithRemoveAdsWhileAnotherAdShowsOrWhenDisabled) {
    BootWithAppOpen();
    // Each block closes one gate and reopens it before the next, so every refusal has a single
    // cause. The last return, with all gates open, proves that an ad was there to show all along.
    QFAds::SetIsRemoveAds(true);
    ComeBack();
    EXPECT_FALSE(rig.Sim().IsFullScreenShowing());

    QFAds::SetIsRemoveAds(false);
    QFAdsEvent::SetShowingAds(true);
    ComeBack();
    EXPECT_FALSE(rig.Sim().IsFullScreenShowing());

    QFAdsEvent::SetShowingAds(false);
    // Only the second argument differs from the later call that lets the ad through, so it is the
    // app-open switch.
    rig.controller->UpdateSetting(1, false, false);
    ComeBack();
    EXPECT_FALSE(rig.Sim().IsFullScreenShowing());

    rig.controller->UpdateSetting(1, true, false);
    ComeBack();
    EXPECT_TRUE(rig.Sim().IsFullScreenShowing());
}

TEST_P(AdFormatsTest, AppOpenPaidImpressionsComeInCurrencyUnits) {
    AdmobAppOpenAds* open = BootWithAppOpen();
    ASSERT_TRUE(open);
    rig.Script().SetRevenue(NET_APP_OPEN, 0.0025);
    std::vector<QFAdImpressionData> paid;
    rig.Listen(QFAdsEvent::OnAdPaidEvent, [&](QFAdImpressionData d) { paid.push_back(d); });
    ComeBack();
    ASSERT_TRUE(rig.RunUntil([&] { return !paid.empty(); }));
    // Compared as floats, so a tiny rounding difference on the way from the network does not fail
    // the test.
    EXPECT_FLOAT_EQ(static_cast<float>(paid[0].Revenue), 0.0025f);
    EXPECT_EQ(paid[0].NetworkName, "Google AdMob");
    EXPECT_EQ(paid[0].Mediation, QFAdsMediation::Admob);
}

TEST_P(AdFormatsTest, TheCollapsibleBannerLoadsOnlyAtTheBottomAndStaysHiddenUntilShown) {
    // Position 2 is not the bottom, so the load request below must leave the network untouched.
    // Position 1, set afterwards, allows it.
    rig.Boot(2);
    rig.controller->LoadBannerCollapsible();
    rig.Settle();
    EXPECT_EQ(rig.Loads(NET_COLLAPSIBLE), 0);

    rig.controller->UpdateSetting(1, false, false);
    auto* collapsible = dynamic_cast<AdmobBannerCollapsible*>(rig.controller->BannerCollapsible());
    ASSERT_TRUE(collapsible);
    collapsible->Initialize(NET_COLLAPSIBLE, 1);
    std::vector<QFAdImpressionData> paid;
    rig.Listen(QFAdsEvent::Banner::OnAdPaidEvent, [&](QFAdImpressionData d) { paid.push_back(d); });
    rig.controller->LoadBannerCollapsible();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.controller->IsBannerCollapsibleLoaded(); }));
    // If the key is missing, at() throws and the test fails as well.
    EXPECT_EQ(collapsible->View()->LastRequest()->Extras.at("collapsible"), "bottom");
    EXPECT_FALSE(collapsible->View()->IsVisible());
    rig.controller->ShowBannerCollapsible();
    EXPECT_TRUE(rig.controller->IsBannerCollapsibleShowing());
    // The collapsible banner has no event group of its own here: its revenue arrives through the
    // Banner events with the format BANNER.
    ASSERT_TRUE(rig.RunUntil([&] { return !paid.empty(); }));
    EXPECT_EQ(paid[0].Format, "BANNER");
    rig.controller->DestroyBannerCollapsible();
    EXPECT_FALSE(rig.controller->IsBannerCollapsibleLoaded());
}

TEST_P(AdFormatsTest, TheFullScreenMRecShowsItsCloseButtonAfterThreeSecondsOfFrames) {
    int shows = 0, hides = 0, refreshes = 0, closes = 0;
    // The calls are static and given in the order show, hide, refresh. They capture this test's
    // locals, hence the reset to empty ones at the end.
    MAXMRecFullScreen::SetMRecCalls({[&] { ++shows; }, [&] { ++hides; }, [&] { ++refreshes; }});
    MAXMRecFullScreen::RegisterTemplate();
    engine::GameObject* go = engine::Templates::Instantiate(MAXMRecFullScreen::TEMPLATE_PATH);
    ASSERT_TRUE(go);
    auto* screen = go->GetComponent<MAXMRecFullScreen>();
    ASSERT_TRUE(screen);
    screen->SetupAds([&] { ++closes; });
    // SetupAds shows the ad within the call, before any frame runs.
    EXPECT_EQ(shows, 1);
    // 2.9 s and then 0.2 s more stop just before and just after the three-second mark, where the
    // countdown and the close button swap.
    rig.harness.RunFor(2.9);
    EXPECT_FALSE(screen->m_btnClose->activeSelf());
    EXPECT_TRUE(screen->m_objCountdown->activeSelf());
    rig.harness.RunFor(0.2);
    EXPECT_TRUE(screen->m_btnClose->activeSelf());
    EXPECT_FALSE(screen->m_objCountdown->activeSelf());
    // One press hides the ad, asks for a refresh, tells the owner and switches the object off,
    // each once.
    screen->OnButtonClose();
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(go->activeSelf());
    MAXMRecFullScreen::SetMRecCalls({});
}

}  // namespace
}  // namespace Quofen::Ads::testing
