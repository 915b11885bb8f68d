// The ads façade behind the seams the lower layers call, as the shipped game
// installs it, over the simulated SDKs: what reaches the game data, the
// loading overlays, the start-up, the banner layout and the game's screens.
#include <gtest/gtest.h>

#include "ads/SimulatedAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "framework/config/IGameInitializerHooks.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/ui/UISeams.h"
#include "framework/core/EventDispatcher.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen::Ads::testing {
namespace {

using services::adsim::LoadOutcome;
using services::adsim::RewardTiming;

// Calls the façade as the rest of the game does, through ports and hooks, with simulated SDKs
// behind it. A test first calls Start, which installs everything with a configuration given as
// JSON and runs three frames so that the SDK start-up can report. It then asks a port for an ad,
// runs the harness for as long as the simulated ad is on screen, and checks what came back. Some
// tests raise hub events directly to control the exact moment between a report and its delivery.
class AdsPorts : public ::testing::Test {
protected:
    AdsPorts() : harness(Quiet()) {}
    static engine::testing::Harness::Options Quiet() {
        engine::testing::Harness::Options o;
        o.render = false;
        return o;
    }
    // The default configuration has no first-time wait, so an interstitial may be shown at once. A
    // failed ASSERT in here leaves only this helper, not the test that called it.
    void Start(const char* json = R"({"InterstitialFirstTimeShow": 0, "BannerPosition": 1, "AppOpenEnable": true})") {
        ASSERT_TRUE(ads.Start(harness, *RemoteConfigView::Parse(json)));
        harness.Step(3);
    }
    // Declared before the ads, so it is built first and destroyed last.
    engine::testing::Harness harness;
    SimulatedAds ads;
};

TEST_F(AdsPorts, ConsentAndTheTypedConfigurationReachTheFacade) {
    Start(R"({"InterstitialFirstTimeShow": 4.5, "BannerPosition": 2, "RewardedCanSkip": true})");
    const AdsManager& facade = SimulatedAds::Facade();
    EXPECT_TRUE(facade.IsConsentCompleted);
    EXPECT_TRUE(facade.IsInitSDKSuccess);
    EXPECT_FLOAT_EQ(facade.RemoteData().InterstitialFirstTimeShow, 4.5f);
    EXPECT_EQ(facade.RemoteData().BannerPosition, 2);
    EXPECT_TRUE(facade.RemoteData().RewardedCanSkip);
    // A later configuration replaces it whole; a key of the wrong type reads as its default.
    Port<IAdsService>::Get().SetupConfig(*RemoteConfigView::Parse(R"({"BannerPosition": "top"})"));
    // "top" is not a number and reads as 0. The first-time wait is missing from the new text and
    // goes back to 30 instead of keeping 4.5.
    EXPECT_EQ(facade.RemoteData().BannerPosition, 0);
    EXPECT_FLOAT_EQ(facade.RemoteData().InterstitialFirstTimeShow, 30.0f);
}

TEST_F(AdsPorts, InterstitialAndRewardedShowsBothReachTheAdShownPort) {
    Start();
    int shown = 0;
    Port<IAdsService>::Get().SubscribeAdShown([&] { ++shown; });
    EXPECT_TRUE(Port<IAdsManager>::Get().ShowInterstitialAds("result", false));
    // Long enough for the simulated interstitial to open and close before the rewarded ad is
    // requested.
    harness.RunFor(1.5);
    int answers = 0;
    Port<IAdsManager>::Get().ViewRewardedVideo(
        "river_continue", [&](bool) { ++answers; }, false);
    harness.RunFor(1.5);
    // One report from each format; the port does not tell them apart.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(answers, 1);
}

TEST_F(AdsPorts, AnInterstitialCloseReachesTheOverlaysUntilThePortGoes) {
    Start();
    auto* owner = engine::GameObject::Create("Overlay");
    int closed = 0;
    Port<IInterstitialEvents>::Get().SubscribeInterstitialClosed(owner, [&] { ++closed; });
    ASSERT_TRUE(Port<IAdsManager>::Get().ShowInterstitialAds("result", false));
    harness.RunFor(0.5);
    EXPECT_EQ(closed, 0);  // still on screen
    harness.RunFor(1.0);
    EXPECT_EQ(closed, 1);
    // From here on the close is raised on the hub directly, so an unchanged count means that the
    // port's link to the hub went with it.
    Port<IInterstitialEvents>::Reset();  // gone: the hub no longer reaches it
    QFAdsEvent::Interstitial::OnAdClosed({});
    harness.Step(2);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsPorts, TheRewardedAnswerIsOneCallWithTheOutcome) {
    Start();
    struct Case {
        RewardTiming timing;
        // A reward that comes after the ad is hidden must still count as granted, so the answer
        // cannot simply be given at the close. If none comes, the caller still gets one call, with
        // false.
        bool granted;
    } cases[] = {{RewardTiming::BeforeHidden, true}, {RewardTiming::AfterHidden, true}, {RewardTiming::Never, false}};
    for (const Case& c : cases) {
        ads.Script().SetRewardTiming(SIM_REWARDED, c.timing);
        // The previous round used up its ad, so the next request waits until another one is
        // loaded.
        ASSERT_TRUE(harness.RunUntil([] { return Port<IAdsManager>::Get().IsRewardedAdsLoaded(); }, 5));
        std::vector<bool> answers;
        bool onMain = true;
        Port<IAdsManager>::Get().ViewRewardedVideo(
            "unlock_song",
            [&](bool ok) {
                answers.push_back(ok);
                onMain = onMain && engine::MainThread::IsMainThread();
            },
            true);
        harness.RunFor(2.0);
        ASSERT_EQ(answers.size(), 1u) << static_cast<int>(c.timing);
        EXPECT_EQ(answers[0], c.granted);
        EXPECT_TRUE(onMain);
    }
}

TEST_F(AdsPorts, ARemovedShownListenerHearsNothingEvenOfAShowAlreadyReported) {
    Start();
    auto& game = Port<IAdsManager>::Get();
    int heard = 0, kept = 0;
    const int removed = game.AddInterstitialShownListener([&] { ++heard; });
    const int other = game.AddInterstitialShownListener([&] { ++kept; });
    QFAdsEvent::Interstitial::OnAdShow({});  // reported; reaches the main thread next frame
    // Removed between the report and the frame that delivers it. The second listener proves that
    // the report itself was delivered.
    game.RemoveInterstitialShownListener(removed);
    harness.Step(2);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(kept, 1);
    game.RemoveInterstitialShownListener(other);
}

TEST_F(AdsPorts, TheBannerLayoutReadsTheBannerAndMediumRectangleHeights) {
    Start();
    IGameInitializerHooks::Get().CreateMRec();
    EXPECT_TRUE(UISeams::GetHasBanner());
    // The argument picks the ad: false for the banner, true for the medium rectangle.
    EXPECT_FLOAT_EQ(UISeams::GetAdHeightPixels(false), static_cast<float>(SimulatedAds::Facade().GetBannerHeight()));
    // Without this check two heights of zero would pass the comparison above.
    EXPECT_GT(UISeams::GetAdHeightPixels(false), 0.0f);
    EXPECT_FLOAT_EQ(UISeams::GetAdHeightPixels(true), static_cast<float>(SimulatedAds::Facade().GetMRecHeight()));
    EXPECT_GT(UISeams::GetAdHeightPixels(true), UISeams::GetAdHeightPixels(false));
    // No banner place, no banner.
    Port<IAdsService>::Get().SetupConfig(*RemoteConfigView::Parse(R"({"BannerPosition": 0})"));
    EXPECT_FALSE(UISeams::GetHasBanner());
}

TEST_F(AdsPorts, StartUpAsksTheFacadeForTheSdkTheAppOpenAdAndTheMediumRectangle) {
    auto& hooks = IGameInitializerHooks::Get();
    // Read before Start, to show that the later true comes from the start-up.
    EXPECT_FALSE(hooks.IsAdsSdkStarted());
    Start();
    EXPECT_TRUE(hooks.IsAdsSdkStarted());
    EXPECT_TRUE(hooks.IsConsentComplete());
    // The app-open ad loads in the background, so the test allows it up to five seconds.
    ASSERT_TRUE(harness.RunUntil([&] { return hooks.IsAppOpenLoaded(); }, 5));
    // The app-open component reads the game's configuration in force.
    IRemoteConfigHost::Get().RemoteConfigData().AppOpenEnable = true;
    hooks.ShowAppOpen();
    EXPECT_EQ(ads.Script().Calls(SIM_APP_OPEN, "show"), 1);
    IRemoteConfigHost::Set(nullptr);
    hooks.CreateMRec();
    EXPECT_TRUE(AdsSdks::Mediation().HasMRec(SIM_MREC));
    // The rectangle is created at start-up but does not refresh by itself.
    EXPECT_FALSE(AdsSdks::Mediation().IsMRecAutoRefreshing(SIM_MREC));
}

TEST_F(AdsPorts, AnAdsStatusChangeTurnsTheAdComponentsOff) {
    Start();
    ProfileManager* profile = ProfileManager::Instance();
    profile->Initialize();
    profile->UserData().IsRemoveAds = true;
    // The profile change spreads only with this event, and it does so within the call, with no
    // frame needed.
    EventDispatcher::Instance()->PostEvent(QFEventID::AdsStatusChange);
    EXPECT_TRUE(QFAds::IsRemoveAds());
    EXPECT_TRUE(Port<IAdsManager>::Get().IsRemoveAds());
}

}  // namespace
}  // namespace Quofen::Ads::testing
