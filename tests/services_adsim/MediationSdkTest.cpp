// The simulated mediation SDK without a screen: answers on the calling
// thread, the test closing the full-screen ads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/adsim/MediationSdk.h"

namespace services::adsim {
namespace {

// Answers come on the calling thread, so the events list is complete as soon as an SDK call
// returns, and its order is the order in which the SDK reported. sdk is created from sim and has
// to be declared after it.
class MediationSdkTest : public ::testing::Test {
protected:
    std::shared_ptr<AdSimulation> sim = std::make_shared<AdSimulation>();
    std::shared_ptr<MediationSdk> sdk = MediationSdk::Create(sim);
    std::vector<std::string> events;

    // Writes the different callbacks into one list, so a test can compare their order as well as
    // their number. It listens to a single format; a test that skips it records no events.
    void Listen(MediationFormat format) {
        MediationListener l;
        l.OnAdLoaded = [this](const std::string& u, const AdInfo&) { events.push_back("loaded " + u); };
        l.OnAdLoadFailed = [this](const std::string& u, const AdError& e) {
            events.push_back("load_failed " + u + " " + std::string(ErrorCodeName(e.Code)));
        };
        l.OnAdDisplayed = [this](const std::string& u, const AdInfo&) { events.push_back("displayed " + u); };
        l.OnAdDisplayFailed = [this](const std::string& u, const AdError& e, const AdInfo&) {
            events.push_back("display_failed " + u + " " + std::string(ErrorCodeName(e.Code)));
        };
        l.OnAdHidden = [this](const std::string& u, const AdInfo&) { events.push_back("hidden " + u); };
        l.OnAdReceivedReward = [this](const std::string& u, const Reward&, const AdInfo&) {
            events.push_back("reward " + u);
        };
        l.OnAdRevenuePaid = [this](const std::string& u, const AdInfo& info) {
            // std::to_string writes six decimals and the first five characters keep three of them:
            // 0.25 becomes "0.250000" and then "0.250".
            events.push_back("revenue " + u + " " + std::to_string(info.Revenue).substr(0, 5));
        };
        l.OnAdClicked = [this](const std::string& u, const AdInfo&) { events.push_back("clicked " + u); };
        sdk->AddListener(format, l);
    }
};

TEST_F(MediationSdkTest, StartKeepsKeyAndConsentAndAScriptedFailureReportsIt) {
    // The start of the SDK is scripted like an ad load, under its own unit name. One Failure is
    // queued, so the first Initialize fails and the second falls back to the default and succeeds.
    sdk->Script().QueueLoads(MediationSdk::SDK_UNIT, {LoadOutcome::Failure});
    std::vector<bool> answers;
    sdk->Initialize("key-1", true, [&](const MediationSdk::Configuration& c) {
        answers.push_back(c.IsSuccessfullyInitialized);
    });
    // A failed start leaves the SDK uninitialized but does not block another try.
    EXPECT_FALSE(sdk->IsInitialized());
    sdk->Initialize("key-2", false, [&](const MediationSdk::Configuration& c) {
        answers.push_back(c.IsSuccessfullyInitialized);
    });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(sdk->IsInitialized());
    // The later call replaces both the key and the consent flag of the earlier one.
    EXPECT_EQ(sdk->SdkKey(), "key-2");
    EXPECT_FALSE(sdk->HasUserConsent());
    EXPECT_EQ(sdk->Script().Calls(MediationSdk::SDK_UNIT, "initialize"), 2);
}

TEST_F(MediationSdkTest, InterstitialLoadsShowsAndHidesWhenClosed) {
    Listen(MediationFormat::Interstitial);
    // With a single NoFill queued, the first load fails and the second gets the default Fill.
    sdk->Script().QueueLoads("inter", {LoadOutcome::NoFill});
    sdk->LoadInterstitial("inter");
    EXPECT_FALSE(sdk->IsInterstitialReady("inter"));
    sdk->LoadInterstitial("inter");
    EXPECT_TRUE(sdk->IsInterstitialReady("inter"));
    sdk->ShowInterstitial("inter", "result");
    // Showing uses the ad up at once, while it is still on screen. Another show needs another
    // load.
    EXPECT_FALSE(sdk->IsInterstitialReady("inter"));
    ASSERT_TRUE(sim->IsFullScreenShowing());
    EXPECT_FALSE(sim->CloseFullScreen());  // not skippable yet
    sdk->ClickShownAd();
    // There is no frame loop here, so time moves by Tick alone. Ticking exactly the skippable time
    // is enough: the limit itself counts as reached.
    sim->Tick(sim->options().InterstitialSkippableAfter);
    EXPECT_TRUE(sim->CloseFullScreen());
    EXPECT_EQ(events, (std::vector<std::string>{"load_failed inter NoFill", "loaded inter", "displayed inter",
                                                "revenue inter 0.001", "clicked inter", "hidden inter"}));
}

TEST_F(MediationSdkTest, ShowingWithoutAReadyAdOrWithAScriptedFailureFailsToDisplay) {
    Listen(MediationFormat::Interstitial);
    // Nothing has been loaded, which gives FullscreenAdNotReady. The scripted failure of a loaded
    // ad below gives AdDisplayFailed, so a listener can tell the two apart.
    sdk->ShowInterstitial("inter");
    sdk->LoadInterstitial("inter");
    sdk->Script().FailNextShow("inter");
    sdk->ShowInterstitial("inter");
    EXPECT_FALSE(sim->IsFullScreenShowing());
    EXPECT_FALSE(sdk->IsInterstitialReady("inter"));  // the failed show used the ad up
    EXPECT_EQ(events, (std::vector<std::string>{"display_failed inter FullscreenAdNotReady", "loaded inter",
                                                "display_failed inter AdDisplayFailed"}));
}

TEST_F(MediationSdkTest, TheRewardComesBeforeOrAfterHiddenOrNeverAsScripted) {
    Listen(MediationFormat::Rewarded);
    struct Row {
        RewardTiming timing;
        std::vector<std::string> tail;
    };
    // The timing changes the tail alone; the opening events are the same for the three rows and
    // are put in front below.
    const std::vector<Row> rows = {
        {RewardTiming::BeforeHidden, {"reward rw", "hidden rw"}},
        {RewardTiming::AfterHidden, {"hidden rw", "reward rw"}},
        {RewardTiming::Never, {"hidden rw"}},
    };
    for (const Row& row : rows) {
        // One SDK serves the three rows, so the events of the previous row have to go first.
        events.clear();
        sdk->Script().SetRewardTiming("rw", row.timing);
        sdk->LoadRewardedAd("rw");
        sdk->ShowRewardedAd("rw");
        // Lets the whole ad play, after which closing is accepted. The assertion that follows is
        // fatal because an ad left open would disturb the next row.
        sim->Tick(sim->options().RewardedLength);
        ASSERT_TRUE(sim->CloseFullScreen());
        std::vector<std::string> expected = {"loaded rw", "displayed rw", "revenue rw 0.001"};
        expected.insert(expected.end(), row.tail.begin(), row.tail.end());
        EXPECT_EQ(events, expected);
    }
}

TEST_F(MediationSdkTest, BannersKeepTheirSettingsAndShowOnlyOnceLoaded) {
    Listen(MediationFormat::Banner);
    // Holding the load answer back opens a gap between ShowBanner and the load. The wish to show
    // is remembered, so the banner appears when CompleteAll releases the answer, with no second
    // ShowBanner.
    sdk->Script().SetManual("ban", true);
    sdk->CreateBanner("ban", AdViewPosition::BottomCenter);
    sdk->SetBannerExtraParameter("ban", "adaptive_banner", "true");
    sdk->SetBannerBackgroundColor("ban", {1, 1, 1, 0});
    sdk->ShowBanner("ban");
    EXPECT_FALSE(sdk->IsBannerShowing("ban"));
    sdk->Simulation().Answers().CompleteAll("ban");
    EXPECT_TRUE(sdk->IsBannerShowing("ban"));
    EXPECT_EQ(sdk->BannerPosition("ban"), AdViewPosition::BottomCenter);
    EXPECT_EQ(sdk->BannerExtraParameter("ban", "adaptive_banner"), "true");
    EXPECT_EQ(sdk->BannerBackgroundColor("ban")->A, 0);
    sdk->HideBanner("ban");
    EXPECT_FALSE(sdk->IsBannerShowing("ban"));
    sdk->DestroyBanner("ban");
    EXPECT_FALSE(sdk->HasBanner("ban"));
    EXPECT_TRUE(sim->Views().empty());
    // Revenue is reported once, and neither hiding nor destroying the banner adds an event.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded ban", "revenue ban 0.001"}));
}

TEST_F(MediationSdkTest, AMediumRectangleWithStoppedRefreshIsNotReloadedByTheTimer) {
    sdk->CreateMRec("mrec", AdViewConfiguration{AdViewPosition::Centered, 0, 0, false});
    sdk->CreateMRec("mrec2", AdViewConfiguration{AdViewPosition::TopLeft, 10, 20, true});
    sdk->StopMRecAutoRefresh("mrec");
    // Creating a medium rectangle already loads it, so both units stand at 1 before this. The
    // refresh brings "mrec2" to 2 and passes over "mrec", whose refresh was stopped.
    sdk->RefreshAdViews();
    EXPECT_EQ(sdk->Script().Calls("mrec", "load"), 1);
    EXPECT_EQ(sdk->Script().Calls("mrec2", "load"), 2);
    // Stopping the refresh does not block a load asked for directly, so this one counts.
    sdk->LoadMRec("mrec");
    EXPECT_EQ(sdk->Script().Calls("mrec", "load"), 2);
    EXPECT_TRUE(sdk->MRecConfiguration("mrec2")->UseCoordinates);
}

TEST_F(MediationSdkTest, InjectedRevenueReachesTheUnitsFormat) {
    Listen(MediationFormat::Rewarded);
    // The load ties "rw" to the rewarded format, which is how the injected revenue finds its
    // listener. "unknown" was not used with a format, so its revenue reaches nobody here.
    sdk->LoadRewardedAd("rw");
    events.clear();
    sdk->InjectRevenue("rw", 0.25);
    sdk->InjectRevenue("unknown", 1);
    EXPECT_EQ(events, std::vector<std::string>{"revenue rw 0.250"});
}

}  // namespace
}  // namespace services::adsim
