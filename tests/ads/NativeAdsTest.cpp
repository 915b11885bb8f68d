// Native ads over the simulated second SDK, with the panel and canvases the
// game ships: when they load, what Show does with and without an ad, the
// close button's countdown, one close whichever way it comes, the reload.
#include <gtest/gtest.h>

#include "ads/SimulatedAds.h"
#include "ads/native/AdmobNativeAdsController.h"
#include "ads/native/AdmobNativeGameObject.h"
#include "ads/native/AdmobNativeOverlayController.h"
#include "ads/native/AdmobNativeView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gamedata/config/RemoteConfigView.h"
#include "services/adsim/NetworkAds.h"

namespace Quofen::Ads::testing {
namespace {

using services::adsim::LoadOutcome;

// Runs the native ad controllers over the real façade with simulated SDKs. Start is a separate
// call so that a test can script the load outcomes first. The harness is declared before the ads,
// so it still exists when their destructor removes the façade's object.
class NativeAds : public ::testing::Test {
protected:
    NativeAds() : harness(Quiet()) {}
    static engine::testing::Harness::Options Quiet() {
        engine::testing::Harness::Options o;
        o.render = false;
        return o;
    }
    void Start() { ASSERT_TRUE(ads.Start(harness, RemoteConfigView{})); }
    AdmobNativeAdsController& Native() { return *AdmobNativeAdsController::Instance(); }
    // Follows the controller's current panel, so it must not be called while a test has set that
    // to null.
    AdmobNativeGameObject& Panel() { return *Native().m_nativeObject.Get(); }
    // Counts the native unit alone: the overlay loads under a unit of its own.
    int Loads() { return ads.Script().Calls(AdmobNativeView::NATIVE_UNIT_ANDROID, "load"); }

    engine::testing::Harness harness;
    SimulatedAds ads;
};

TEST_F(NativeAds, TheFirstLoadComesASecondAfterTheSdkIsUp) {
    Start();
    EXPECT_EQ(Loads(), 0);
    EXPECT_FALSE(Native().IsLoaded());
    // Start returns once the SDK is up, so the delay runs from there: nothing at 0.9 s, one
    // request by 1.1 s.
    harness.RunFor(0.9);
    EXPECT_EQ(Loads(), 0);
    harness.RunFor(0.2);
    EXPECT_EQ(Loads(), 1);
    harness.Step(2);
    EXPECT_TRUE(Native().IsLoaded());
}

TEST_F(NativeAds, ShowWithNoAdOrNoPanelChangesNothing) {
    // Set as the default and not queued, so the retries stay empty as well until the fill is
    // restored below.
    ads.Script().SetDefaultLoad(AdmobNativeView::NATIVE_UNIT_ANDROID, LoadOutcome::NoFill);
    Start();
    harness.RunFor(1.5);
    int closed = 0;
    Native().Show([&] { ++closed; }, true);
    EXPECT_FALSE(Native().m_uiCanvas->activeSelf());

    ads.Script().SetDefaultLoad(AdmobNativeView::NATIVE_UNIT_ANDROID, LoadOutcome::Fill);
    ASSERT_TRUE(harness.RunUntil([&] { return Native().IsLoaded(); }, 10));
    engine::Ref<AdmobNativeGameObject> panel = Native().m_nativeObject;
    Native().m_nativeObject = nullptr;
    Native().Show([&] { ++closed; }, true);
    EXPECT_FALSE(Native().m_uiCanvas->activeSelf());
    // A show that cannot happen must not use up the ad.
    EXPECT_TRUE(Native().IsLoaded());
    // Longer than the 3 s of the close countdown, so a panel opened by mistake would have had time
    // to finish. Neither callback may have been called.
    harness.RunFor(4);
    EXPECT_EQ(closed, 0);
    Native().m_nativeObject = panel;
}

TEST_F(NativeAds, AFailedLoadIsTriedAgainAfterTheBackOffAndASuccessResetsIt) {
    const char* unit = AdmobNativeView::NATIVE_UNIT_ANDROID;
    // The requests fall at about 1, 3 and 7 s after the start: the first delay, then waits of 2
    // and 4 s. The checks stand at 1.1, 3.0, 3.2 and 7.3 s, close around those moments.
    ads.Script().QueueLoads(unit, {LoadOutcome::Failure, LoadOutcome::NoFill});
    Start();
    harness.RunFor(1.1);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(Native().RetryCount(), 1);
    harness.RunFor(1.9);  // 2 s after the first failure
    EXPECT_EQ(Loads(), 1);
    harness.RunFor(0.2);
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(Native().RetryCount(), 2);
    harness.RunFor(4.1);  // 4 s after the second
    EXPECT_EQ(Loads(), 3);
    EXPECT_TRUE(Native().IsLoaded());
    EXPECT_EQ(Native().RetryCount(), 0);
}

TEST_F(NativeAds, TheCloseButtonComesAfterThreeSecondsAndTheCallerHearsOneClose) {
    Start();
    ASSERT_TRUE(harness.RunUntil([&] { return Native().IsLoaded(); }, 5));
    // Kept past the close to check that this ad is destroyed and that the controller then holds a
    // different one.
    auto ad = Native().HeldAd();
    int closed = 0;
    Native().Show([&] { ++closed; }, false);
    EXPECT_TRUE(Native().m_uiCanvas->activeSelf());
    EXPECT_FALSE(Native().m_imgBackgroundBlack->activeSelf());
    EXPECT_EQ(Panel().m_adHeadline->text, ad->Headline);
    EXPECT_EQ(Panel().m_adCallToAction->text, ad->CallToAction);
    EXPECT_EQ(ad->Registered("image"), 1);
    EXPECT_EQ(ad->Registered("cta"), 1);
    EXPECT_EQ(Panel().m_txtCountdown->text, "3");
    EXPECT_FALSE(Panel().m_btnClose->activeSelf());
    // The checks fall at 1.1, 2.9 and 3.1 s: the text goes from 3 to 2 after the first second, and
    // the button replaces the countdown at 3 s.
    harness.RunFor(1.1);
    EXPECT_EQ(Panel().m_txtCountdown->text, "2");
    harness.RunFor(1.8);
    EXPECT_FALSE(Panel().m_btnClose->activeSelf());
    harness.RunFor(0.2);
    EXPECT_TRUE(Panel().m_btnClose->activeSelf());
    EXPECT_FALSE(Panel().m_objCountdown->activeSelf());

    const int loads = Loads();
    // Three closes for one show: the button, the SDK and the button again. The first one counts,
    // and the others must not call the caller again or close the ad loaded in its place.
    Panel().OnButtonClose();
    ad->Close();  // the SDK's own close arriving as well
    Panel().OnButtonClose();
    // Gives the SDK's close, which is passed on to the next frame, time to arrive before the count
    // is checked.
    harness.Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Native().m_uiCanvas->activeSelf());
    EXPECT_TRUE(ad->IsDestroyed());
    // The next ad is asked for at once, not a second later.
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_TRUE(Native().IsLoaded());
    EXPECT_NE(Native().HeldAd(), ad);
}

TEST_F(NativeAds, TheSdksOwnCloseClosesThePanelOnTheMainThread) {
    Start();
    ASSERT_TRUE(harness.RunUntil([&] { return Native().IsLoaded(); }, 5));
    auto ad = Native().HeldAd();
    int closed = 0;
    // The second argument turns the black background on. The test above passes false and finds it
    // off.
    Native().Show([&] { ++closed; }, true);
    EXPECT_TRUE(Native().m_imgBackgroundBlack->activeSelf());
    ad->Close();
    EXPECT_EQ(closed, 0);  // moved to the main thread's next frame
    harness.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Native().m_uiCanvas->activeSelf());
}

TEST_F(NativeAds, TheOverlayCountsDownInStepsReportsItsRevenueAndClosesOnce) {
    Start();
    auto& overlay = *AdmobNativeOverlayController::Instance();
    ASSERT_TRUE(harness.RunUntil([&] { return overlay.IsLoaded; }, 5));
    EXPECT_EQ(overlay.Impression().Format, "NativeOverlay");
    EXPECT_EQ(overlay.Impression().Mediation, QFAdsMediation::Admob);
    // Starts at a value no payment gives, so a missing report cannot pass for a revenue of zero.
    double paid = -1;
    const QFAdSubscription id = QFAdsEvent::OnAdPaidEvent.Subscribe([&](QFAdImpressionData d) { paid = d.Revenue; });
    ads.Script().SetRevenue(AdmobNativeView::OVERLAY_UNIT_ANDROID, 0.0125);
    int closed = 0;
    overlay.RenderAd([&] { ++closed; });
    EXPECT_TRUE(overlay.m_uiCanvas->activeSelf());
    EXPECT_TRUE(overlay.HeldAd()->IsRendered());
    // The countdown moves in steps of 0.1 s, so after 0.25 s two steps are done and 3 - 0.2 = 2.8
    // is left.
    harness.RunFor(0.25);
    EXPECT_NEAR(overlay.TimeCount(), 2.8f, 1e-5f);
    // The revenue travels as millionths: 0.0125 becomes 12500 and is divided back as a float,
    // which the expected value repeats.
    EXPECT_NEAR(paid, static_cast<double>(12500.0f / 1000000.0f), 1e-9);
    // Stands at 2.85 s, just short of the 3 s, and the next run passes it at 3.05 s.
    harness.RunFor(2.6);
    EXPECT_FALSE(overlay.m_btnClose->activeSelf());
    harness.RunFor(0.2);
    EXPECT_TRUE(overlay.m_btnClose->activeSelf());
    // Both calls come in the same frame, so the first must mark the overlay as closed at once for
    // the second to do nothing.
    overlay.HandleCloseAd();
    overlay.HandleCloseAd();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlay.IsLoaded);
    // The overlay asks for its next ad by itself after a close.
    ASSERT_TRUE(harness.RunUntil([&] { return overlay.IsLoaded; }, 2));
    // The event is static and the callback writes to a local variable, so the subscription must
    // not outlive the test.
    QFAdsEvent::OnAdPaidEvent.Unsubscribe(id);
}

}  // namespace
}  // namespace Quofen::Ads::testing
