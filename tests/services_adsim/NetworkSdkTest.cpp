// The simulated second ads SDK: consent, app-open, banner views, native ads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "services/adsim/NetworkSdk.h"

namespace services::adsim {
namespace {

// The callbacks for loads, consent and shows arrive before the call that causes them returns, so
// results can be checked on the next line without pumping.
class NetworkSdkTest : public ::testing::Test {
protected:
    std::shared_ptr<AdSimulation> sim = std::make_shared<AdSimulation>();
    std::shared_ptr<NetworkSdk> sdk = NetworkSdk::Create(sim);
};

TEST_F(NetworkSdkTest, RequiredConsentAllowsAdsOnlyAfterTheFormIsDismissed) {
    ConsentInformation& consent = sdk->Consent();
    consent.SetConsentRequired(true);
    std::vector<std::string> steps;
    consent.Update({true}, [&](std::optional<FormError> e) { steps.push_back(e ? "update_error" : "updated"); });
    // Where consent is required, a successful update is not enough; the answer changes once the
    // form has been dismissed.
    EXPECT_FALSE(consent.CanRequestAds());
    EXPECT_TRUE(consent.LastRequest()->TagForUnderAgeOfConsent);
    std::shared_ptr<ConsentForm> form;
    consent.LoadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
        steps.push_back(e ? "form_error" : "form");
        // Kept outside the callback because the form is shown later. The fatal check below stops
        // the test if none came.
        form = f;
    });
    ASSERT_TRUE(form);
    form->Show([&](std::optional<FormError> e) { steps.push_back(e ? "dismiss_error" : "dismissed"); });
    ASSERT_TRUE(sim->IsFullScreenShowing());
    // The consent form takes the same full-screen slot as the ads, and Kind tells them apart.
    EXPECT_EQ(sim->FullScreen()->Kind, "CONSENT");
    // Closing stands for the player finishing the form. Unlike the timed ads, it needs no Tick
    // first.
    EXPECT_TRUE(sim->CloseFullScreen());
    EXPECT_TRUE(consent.CanRequestAds());
    EXPECT_EQ(steps, (std::vector<std::string>{"updated", "form", "dismissed"}));
}

TEST_F(NetworkSdkTest, ConsentStepsFailWhenTold) {
    ConsentInformation& consent = sdk->Consent();
    // Both failures are set up in advance and are used up by one call each, so the second Update
    // below succeeds.
    consent.FailNextUpdate();
    consent.FailNextFormLoad();
    std::vector<std::string> steps;
    consent.Update({}, [&](std::optional<FormError> e) { steps.push_back(e ? "update_error" : "updated"); });
    consent.LoadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
        // Asks for an error and an empty form together; an error that still came with a form would
        // be recorded as "form".
        steps.push_back(e && !f ? "form_error" : "form");
    });
    consent.Update({}, [&](std::optional<FormError> e) { steps.push_back(e ? "update_error" : "updated"); });
    EXPECT_EQ(steps, (std::vector<std::string>{"update_error", "form_error", "updated"}));
    EXPECT_TRUE(consent.CanRequestAds());  // not required
}

TEST_F(NetworkSdkTest, AppOpenAdOpensPaysInMicrosAndCloses) {
    std::shared_ptr<AppOpenAd> ad;
    // Payments are reported in millionths: 0.0125 times 1,000,000 is 12500.
    sdk->Script().SetRevenue("open", 0.0125);
    sdk->LoadAppOpenAd("open", {}, [&](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError> e) {
        // A fatal assertion inside a lambda leaves the lambda, not the test. ad then stays empty
        // and the check after the call ends the test.
        ASSERT_FALSE(e);
        ad = a;
    });
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    // These handlers report on showing, so they can be set after the load as long as it is before
    // Show.
    ad->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    ad->OnAdPaid = [&](const AdValue& v) { events.push_back("paid " + std::to_string(v.ValueMicros)); };
    ad->OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };
    ad->OnAdFullScreenContentFailed = [&](const LoadAdError&) { events.push_back("failed"); };
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    sim->Tick(sim->options().AppOpenSkippableAfter);
    EXPECT_TRUE(sim->CloseFullScreen());
    // The refused second show is reported through the failed handler, which is the last event
    // expected.
    ad->Show();  // an app-open ad shows once
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid 12500", "closed", "failed"}));
}

TEST_F(NetworkSdkTest, AppOpenLoadFailureIsReportedWithoutAnAd) {
    sdk->Script().QueueLoads("open", {LoadOutcome::NoFill});
    bool failed = false;
    sdk->LoadAppOpenAd("open", {}, [&](std::shared_ptr<AppOpenAd> a, std::optional<LoadAdError> e) {
        // e is tested before it is read. The flag starts false, so a callback that did not come
        // would fail the test as well.
        failed = !a && e && e->Message == "No fill.";
    });
    EXPECT_TRUE(failed);
}

TEST_F(NetworkSdkTest, BannerViewKeepsItsRequestAndIsVisibleOnceLoaded) {
    auto banner = sdk->CreateBannerView("ban", AdSize::Banner(), AdViewPosition::BottomCenter);
    std::vector<std::string> events;
    banner->OnBannerAdLoaded = [&] { events.push_back("loaded"); };
    banner->OnAdPaid = [&](const AdValue& v) { events.push_back("paid " + std::to_string(v.ValueMicros)); };
    banner->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    AdRequest request;
    request.Extras["collapsible"] = "bottom";
    // The answer arrives inside this call, so the handlers have to be attached before it.
    banner->LoadAd(request);
    // Loading alone makes the view visible; no separate show call is needed.
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->LastRequest()->Extras.at("collapsible"), "bottom");
    banner->Hide();
    EXPECT_FALSE(banner->IsVisible());
    // The click is what yields "opened", and it is reported although the banner was hidden just
    // before.
    banner->Click();
    banner->Destroy();
    EXPECT_TRUE(sim->Views().empty());
    // No revenue was scripted for this unit; the default of 0.001 comes out as 1000 micros.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "paid 1000", "opened"}));
    EXPECT_EQ(AdSize::AnchoredAdaptive(360, Orientation::Portrait).Height, 54);
}

TEST_F(NetworkSdkTest, NativeAdCountsItsImpressionOnceItsViewsAreRegistered) {
    std::shared_ptr<NativeAd> ad;
    std::vector<std::string> events;
    NativeAdListener listener;
    listener.OnNativeAdLoaded = [&](std::shared_ptr<NativeAd> a) { ad = a; };
    listener.OnNativeAdImpression = [&] { events.push_back("impression"); };
    listener.OnNativeAdClosed = [&] { events.push_back("closed"); };
    // The ad is delivered during this call, so the listener has to be filled in first.
    sdk->LoadNativeAd("native", {}, listener);
    ASSERT_TRUE(ad);
    ad->RegisterObject("image");
    ad->RegisterObject("icon");
    ad->Close();
    EXPECT_EQ(ad->Registered("image"), 1);
    // Two objects were registered but one impression is counted: it belongs to the ad, not to its
    // views.
    EXPECT_EQ(events, (std::vector<std::string>{"impression", "closed"}));
}

TEST_F(NetworkSdkTest, PauseAndResumeBecomeAppStatesAndTheExecutorRunsOnTheNextDrain) {
    std::vector<AppState> states;
    sdk->AddAppStateListener([&](AppState s) { states.push_back(s); });
    sim->NotifyPause(true);
    sim->NotifyPause(false);
    // NotifyPause(true) becomes Background and NotifyPause(false) becomes Foreground, in the order
    // they came.
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));

    // Empties the main-thread queue, so that work left from earlier does not run together with the
    // action queued below.
    engine::MainThread::Drain();
    bool ran = false;
    NetworkSdk::ExecuteInUpdate([&] { ran = true; });
    // The action is queued even when the caller is already on the main thread; running it at once
    // would fail here.
    EXPECT_FALSE(ran);
    engine::MainThread::Drain();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace services::adsim
