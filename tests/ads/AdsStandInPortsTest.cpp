// The ads stand-in as the shipped game wires it: shows reach the ad-shown
// port, closes reach the overlays, and the remote times pace interstitials.
#include <gtest/gtest.h>

#include "ads/AdsManagerStandIn.h"
#include "ads/AdsStandInPorts.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "gamedata/config/RemoteConfigView.h"

using namespace Quofen;
using namespace Quofen::Ads;

// The interstitial has to be marked as loaded before its show, while the rewarded ad is shown
// without any such setting. Each show adds one to the same counter, so 2 proves that both kinds
// pass through the one subscription.
TEST(AdsStandInPorts, InterstitialAndRewardedShowsBothReachTheAdShownPort) {
    auto ads = std::make_shared<AdsManagerStandIn>();
    ads->settings.interstitialLoaded = true;
    AdsStandInService service(ads);
    int shown = 0;
    service.SubscribeAdShown([&] { ++shown; });
    ads->ShowInterstitialAds("result", false);
    ads->ViewRewardedVideo("river_continue", nullptr, false);
    EXPECT_EQ(shown, 2);
    // No rewarded ad there: nothing is shown, nothing counted.
    ads->settings.rewardedLoaded = false;
    ads->ViewRewardedVideo("river_continue", nullptr, false);
    EXPECT_EQ(shown, 2);
}

TEST(AdsStandInPorts, ConsentAndConfigurationReachTheStandIn) {
    auto ads = std::make_shared<AdsManagerStandIn>();
    AdsStandInService service(ads);
    service.InitConsent(false);
    service.SetupConfig(RemoteConfigView{});
    EXPECT_TRUE(ads->IsConsentCompleted());
    EXPECT_EQ(ads->configUpdates, 1);
}

TEST(AdsStandInPorts, AnInterstitialCloseEndsWhatListensForIt) {
    engine::testing::Harness harness;
    auto ads = std::make_shared<AdsManagerStandIn>();
    ads->settings.interstitialLoaded = true;
    // The close is reported inside the show call, so the count is already 1 on return and no frame
    // has to run.
    ads->settings.interstitialClosedAtOnce = true;
    auto events = AdsStandInInterstitialEvents::Over(ads);
    auto* owner = engine::GameObject::Create("Overlay");
    int closed = 0;
    events->SubscribeInterstitialClosed(owner, [&] { ++closed; });
    EXPECT_TRUE(ads->ShowInterstitialAds("result", false));
    EXPECT_EQ(closed, 1);
    events.reset();  // gone: the stand-in no longer reports to it
    // With the events object gone, this second close must neither raise the count nor reach a dead
    // listener.
    ads->ReportInterstitialClosed();
    EXPECT_EQ(closed, 1);
}

TEST(AdsStandInPorts, RemoteTimesPaceTheInterstitials) {
    engine::testing::Harness harness;
    auto ads = std::make_shared<AdsManagerStandIn>();
    ads->settings.interstitialLoaded = true;
    ads->settings.interstitialClosedAtOnce = true;
    ads->settings.remoteTiming = true;
    // The first show is due 2 s after the configuration, a later one 5 s after the previous show.
    // The test asks at 0 s (no), 2.1 s (yes), right after the show (no) and 5.1 s later (yes).
    ads->SetupConfig(*RemoteConfigView::Parse(R"({"InterstitialFirstTimeShow": 2, "InterstitialTimeShow": 5})"));
    EXPECT_FALSE(ads->IsEnoughTimeShowInterstitial());
    harness.RunFor(2.1);
    EXPECT_TRUE(ads->IsEnoughTimeShowInterstitial());
    // The ad closes at once, so the new 5 s wait starts at the same moment whether it is counted
    // from the show or from the close.
    ads->ShowInterstitialAds("result", false);
    EXPECT_FALSE(ads->IsEnoughTimeShowInterstitial());
    harness.RunFor(5.1);
    EXPECT_TRUE(ads->IsEnoughTimeShowInterstitial());
}
