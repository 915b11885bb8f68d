// The ads façade's show rules and rewarded flow over a scripted controller:
// what it is asked to show, when, and which callback runs where.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ads/controller/AdsController.h"
#include "ads/events/QFAdsEvent.h"
#include "ads/facade/AdsManager.h"
#include "ads/model/QFAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework_config/FrameworkTestEnv.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen {
namespace {

// Stands in for the ad SDK and drives the façade's show rules through it. The controller counts
// shows and keeps the rewarded callbacks, so a test decides when an ad is loaded and when, and on
// which thread, the SDK answers. It raises no hub events; tests raise closes, failures and
// payments themselves, then step the harness, because the façade handles them on a later
// main-thread frame. Results are read from the callback counts, the recorded dispatcher events and
// the analytics log. Preferences, network state and debug switches are shared by the process, so
// tests clear or restore what they change.
class ScriptedController final : public Ads::AdsController {
public:
    bool interLoaded = true;
    bool rewardedLoaded = true;
    int interShows = 0;
    int rewardedShows = 0;
    std::function<void()> success, failure;

    bool IsInterstitialAdsLoaded() override { return interLoaded; }
    void ShowInterstitialAds() override { ++interShows; }
    bool IsRewardedVideoLoaded() override { return rewardedLoaded; }
    void ShowRewardedVideo(std::function<void()> s, std::function<void()> f) override {
        ++rewardedShows;
        success = std::move(s);
        failure = std::move(f);
    }
};

class AdsFacade : public ::testing::Test {
protected:
    AdsFacade() {
        // The first-time mark lives in the preferences and would carry over from an earlier test,
        // changing the rule for the first interstitial.
        engine::Prefs::DeleteKey(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS);
        FirebaseManager::Instance();
        QF_MMPManager::Instance();
        TrackingManager::Instance();
        env.harness.Step();
        ads = AdsManager::Instance();
        controller = ads->gameObject()->AddComponent<ScriptedController>();
        // Points the façade at the scripted controller; without this its show requests would not
        // reach the counters.
        AdsManager::CurrentAdsController = controller;
        // Record adds the label to env.posted each time the event is posted, so the tests can
        // count posts.
        env.Record(QFEventID::AdsStartWaitToShow, "wait_start");
        env.Record(QFEventID::AdsWaitCompleted, "wait_done");
        env.Record(QFEventID::AdsSDKInitSuccess, "sdk_ready");
    }

    void Setup(RemoteConfigDataModel config = {}) { ads->SetupConfig(&config); }

    // Runs until `t` seconds of game time have passed since start-up.
    void RunTo(float t) {
        while (engine::Time::time() < t) env.harness.Step();
    }

    // A rewarded request whose callbacks note the thread and the count.
    struct Outcome {
        int success = 0;
        int failure = 0;
        // Starts true and is only ever and-ed, so one callback off the main thread turns it false
        // for good. It also stays true when no callback ran, so it means something only together
        // with the counts.
        bool onMain = true;
    };
    // The callbacks hold the outcome by reference, so it must outlive the request, including one
    // still waiting when the checks are made.
    void Request(Outcome& o, const std::string& placement = AdsManager::UNLOCK_SONG, bool popup = false) {
        ads->ViewRewardedVideo(
            [&o] {
                ++o.success;
                o.onMain = o.onMain && engine::MainThread::IsMainThread();
            },
            [&o] {
                ++o.failure;
                o.onMain = o.onMain && engine::MainThread::IsMainThread();
            },
            placement, popup);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : env.analytics->Events()) names.push_back(e.Name);
        return names;
    }
    // Looks through everything logged since the fixture was built, so a check that an event is
    // absent has to come before the step that logs it.
    bool Logged(const std::string& name) const {
        for (const auto& n : Names())
            if (n == name) return true;
        return false;
    }

    FrameworkTestEnv env;
    AdsManager* ads = nullptr;
    ScriptedController* controller = nullptr;
};

TEST_F(AdsFacade, InterstitialRuleTable) {
    Setup();
    // The first of the process needs 30 s since start-up, forced or at the cap.
    ads->CountGamePlayAds = 5;
    // Five games are over the cap of three, yet the first interstitial still waits for its 30 s.
    // Forcing it on the next line does not help either.
    EXPECT_FALSE(ads->IsEnoughTimeShowInterstitial());
    EXPECT_FALSE(ads->ShowInterstitialAds(true, AdsManager::RESULT));
    EXPECT_EQ(controller->interShows, 0);
    // The refused attempt has already set the first-time mark.
    EXPECT_EQ(engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS, 0), 1);
    // A little more than 30 s, so that the limit has surely been passed on a whole frame.
    RunTo(30.05f);
    EXPECT_TRUE(ads->IsEnoughTimeShowInterstitial());
    EXPECT_TRUE(ads->ShowInterstitialAds(false, AdsManager::RESULT));
    EXPECT_EQ(controller->interShows, 1);
    // A successful show starts the game count again from zero.
    EXPECT_EQ(ads->CountGamePlayAds, 0);

    // Closed now: fewer than 3 games wait for the 30 s cooldown; 3 bypass it.
    Ads::QFAdsEvent::Interstitial::OnAdClosed({});
    // The close is handled on this frame, and the 30 s cooldown counts from there.
    env.harness.Step();
    ads->CountGamePlayAds = 2;
    EXPECT_FALSE(ads->IsEnoughTimeShowInterstitial());
    EXPECT_FALSE(ads->ShowInterstitialAds(false, AdsManager::RESULT));
    ads->CountGamePlayAds = 3;
    EXPECT_TRUE(ads->IsEnoughTimeShowInterstitial());
    EXPECT_TRUE(ads->ShowInterstitialAds(false, AdsManager::RESULT));
    EXPECT_EQ(controller->interShows, 2);
    Ads::QFAdsEvent::Interstitial::OnAdClosed({});
    env.harness.Step();
    // Forced skips the cooldowns once one has been shown.
    EXPECT_TRUE(ads->ShowInterstitialAds(true, AdsManager::RESULT));
    Ads::QFAdsEvent::Interstitial::OnAdClosed({});
    env.harness.Step();

    // A rewarded outcome holds interstitials back 15 s even past the 30 s.
    const float closedAt = engine::Time::time();
    // The rewarded failure comes about 25 s after the close and blocks until about 40 s. At 31 s
    // the 30 s cooldown is over but only 6 s of the 15 have passed, so the answer is still no; at
    // 40.1 s both are over.
    RunTo(closedAt + 25);
    Outcome o;
    Request(o);
    controller->failure();
    env.harness.Step();
    EXPECT_EQ(o.failure, 1);
    RunTo(closedAt + 31);
    EXPECT_FALSE(ads->IsEnoughTimeShowInterstitial());
    RunTo(closedAt + 40.1f);
    EXPECT_TRUE(ads->IsEnoughTimeShowInterstitial());

    // No ad loaded: false, and only then the not-ready event.
    EXPECT_FALSE(Logged("ads_interstitial_show_notready"));
    // Forcing skips the cooldowns but cannot replace a loaded ad.
    controller->interLoaded = false;
    EXPECT_FALSE(ads->ShowInterstitialAds(true, AdsManager::RESULT));
    env.harness.Step();
    EXPECT_TRUE(Logged("ads_interstitial_show_notready"));
}

TEST_F(AdsFacade, RemoteFirstTimeSwitchSpendsTheFirstOpportunity) {
    RemoteConfigDataModel config;
    config.IsFirstUserShowInterstitial = false;
    // With no waiting time, the refusal below can come only from the switch.
    config.InterstitialFirstTimeShow = 0;
    Setup(config);
    // Asking has a side effect here: the first check answers no and sets the mark, so the same
    // question two lines later gets a yes.
    EXPECT_FALSE(ads->IsEnoughTimeShowInterstitial());
    EXPECT_EQ(engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS, 0), 1);
    EXPECT_TRUE(ads->IsEnoughTimeShowInterstitial());
    EXPECT_TRUE(ads->ShowInterstitialAds(false, AdsManager::RESULT));

    // With the default the permission check leaves the mark; the show sets it.
    engine::Prefs::DeleteKey(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS);
    config.IsFirstUserShowInterstitial = true;
    Setup(config);
    ads->IsEnoughTimeShowInterstitial();
    EXPECT_EQ(engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOINGAME_SHOW_ADS, 0), 0);
}

TEST_F(AdsFacade, RewardedWaitGivesUpAtItsTwentySixthStep) {
    Setup();
    controller->rewardedLoaded = false;
    Outcome o;
    const float start = engine::Time::unscaledTime();
    Request(o);
    float endedAt = -1;
    // The 10 s limit keeps the loop finite if no failure ever comes; endedAt then stays at -1 and
    // the lower bound fails.
    while (o.failure == 0 && engine::Time::unscaledTime() - start < 10) {
        env.harness.Step();
        if (o.failure && endedAt < 0) endedAt = engine::Time::unscaledTime() - start;
    }
    EXPECT_EQ(o.failure, 1);
    EXPECT_EQ(o.success, 0);
    EXPECT_TRUE(o.onMain);
    // 26 steps of 0.2 s make 5.2 s. The margins accept 5.15 to 5.45 s, because a wait can end only
    // on a frame.
    EXPECT_GE(endedAt, 5.2f - 0.05f);
    EXPECT_LT(endedAt, 5.4f + 0.05f);
    EXPECT_EQ(controller->rewardedShows, 0);
    EXPECT_TRUE(Logged("ads_rewarded_show_notready"));
    ASSERT_GE(env.posted.size(), 2u);
    EXPECT_EQ(std::count(env.posted.begin(), env.posted.end(), "wait_start"), 1);
    // Giving up also counts as a completed wait, so whoever reacted to the start hears one end.
    EXPECT_EQ(std::count(env.posted.begin(), env.posted.end(), "wait_done"), 1);
}

TEST_F(AdsFacade, RewardedWaitShowsTheAdAtTheFirstStepThatSeesIt) {
    Setup();
    controller->rewardedLoaded = false;
    Outcome o;
    Request(o);
    // One second is well inside the 5.2 s limit, so the request is still waiting when the ad turns
    // up.
    env.harness.RunFor(1.0);
    EXPECT_EQ(controller->rewardedShows, 0);
    controller->rewardedLoaded = true;
    // Longer than one 0.2 s step, so at least one check sees the ad.
    env.harness.RunFor(0.3);
    ASSERT_EQ(controller->rewardedShows, 1);
    EXPECT_EQ(std::count(env.posted.begin(), env.posted.end(), "wait_done"), 1);
    // The SDK answers from its own thread; the caller hears it on the main one.
    std::thread([cb = controller->success] { cb(); }).join();
    // The success was called on another thread and is passed on to the main one, which needs
    // frames to run it.
    env.harness.Step(2);
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failure, 0);
    EXPECT_TRUE(o.onMain);
}

TEST_F(AdsFacade, KeepLoadingEndsOnlyOnALoadFailure) {
    RemoteConfigDataModel config;
    config.RewardedAdsKeepLoading = true;
    Setup(config);
    controller->rewardedLoaded = false;
    Outcome o;
    Request(o);
    // Nearly four times the usual 5.2 s limit, so silence shows that the time limit is off.
    env.harness.RunFor(20);
    EXPECT_EQ(o.failure + o.success, 0);
    Ads::QFAdsEvent::Rewarded::OnAdRequestFailed({"unit", "no fill"});
    // Leaves time for the failure to reach the main thread and for the waiting request to notice
    // it.
    env.harness.RunFor(0.5);
    EXPECT_EQ(o.failure, 1);
}

TEST_F(AdsFacade, ALateLoadFailureDoesNotCutTheNextWaitShort) {
    RemoteConfigDataModel config;
    config.RewardedAdsKeepLoading = true;
    Setup(config);
    Outcome first;
    Request(first);
    // With an ad loaded, the request reaches the controller within the call, so the callback is
    // already there. Calling an empty one would throw.
    controller->success();
    env.harness.Step();
    ASSERT_EQ(first.success, 1);
    // A background reload fails after the request reported.
    Ads::QFAdsEvent::Rewarded::OnAdRequestFailed({"unit", "no fill"});
    // Delivers the failure while no request is waiting. Without this frame it would arrive during
    // the second wait and rightly end it.
    env.harness.Step();
    controller->rewardedLoaded = false;
    Outcome second;
    Request(second);
    env.harness.RunFor(3);
    // Three seconds without an answer show that the old failure was not remembered; otherwise the
    // second request would have failed at an early step.
    EXPECT_EQ(second.failure + second.success, 0);
}

TEST_F(AdsFacade, EachRequestPathRunsExactlyOneCallbackOnTheMainThread) {
    struct Row {
        const char* name;
        bool offline, loaded, canSkip, skipAds;
        int success, failure;
    };
    // The last two columns are the expected counts and add up to one in each row. The can-skip row
    // differs from the give-up row only in its switch, which turns the same missing ad into a
    // success.
    const Row rows[] = {
        {"skip-ads", false, false, false, true, 1, 0},
        {"offline, no ad", true, false, false, false, 0, 1},
        {"give-up", false, false, false, false, 0, 1},
        {"can-skip", false, false, true, false, 1, 0},
        {"sdk outcome", false, true, false, false, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RemoteConfigDataModel config;
        config.RewardedCanSkip = row.canSkip;
        Setup(config);
        PlatformBridge::SetNetworkReachable(!row.offline);
        QFGameConfig* game = QFGameConfig::Instance();
        // The skip needs the debug mode as well as its own flag, so the row sets both. They belong
        // to a singleton and are cleared at the end of each round.
        game->IsDebugMode = row.skipAds;
        game->DebugConfig.IsSkipAds = row.skipAds;
        controller->rewardedLoaded = row.loaded;
        Outcome o;
        Request(o);
        // Only the row with a loaded ad reaches the controller; in the others the stored callback
        // would be empty.
        if (row.loaded) std::thread([cb = controller->success] { cb(); }).join();
        // Longer than the 5.2 s wait, so even the slowest row has reported, and a second callback
        // would have shown up too.
        env.harness.RunFor(6);
        EXPECT_EQ(o.success, row.success);
        EXPECT_EQ(o.failure, row.failure);
        EXPECT_TRUE(o.onMain);
        game->IsDebugMode = false;
        game->DebugConfig.IsSkipAds = false;
    }
    PlatformBridge::SetNetworkReachable(false);
    EXPECT_EQ(AdsManager::NoAdsPopupMessage(), "No network available, please connect to the network and try again!");
    PlatformBridge::SetNetworkReachable(true);
    // When online, the message is about missing ads and contains the key NO_ADS_AVAILABLE, so only
    // that part is compared.
    EXPECT_NE(AdsManager::NoAdsPopupMessage().find("NO_ADS_AVAILABLE"), std::string::npos);
}

TEST_F(AdsFacade, SubscriptionAndRemoveAdsStopInterstitialsButNotRewarded) {
    RemoteConfigDataModel config;
    // Removes the first-time wait, so the refused interstitial is down to the removed ads alone.
    config.InterstitialFirstTimeShow = 0;
    config.BannerPosition = 1;
    Setup(config);
    ProfileManager* profile = ProfileManager::Instance();
    EXPECT_TRUE(ads->IsAdsAvailable());
    EXPECT_TRUE(ads->IsBannerAvailable());
    profile->UserData().IsRemoveAds = true;
    EXPECT_FALSE(ads->IsAdsAvailable());
    EXPECT_FALSE(ads->IsBannerAvailable());
    EXPECT_FALSE(ads->ShowInterstitialAds(true, AdsManager::RESULT));
    EXPECT_EQ(controller->interShows, 0);
    Outcome o;
    Request(o);
    EXPECT_EQ(controller->rewardedShows, 1);
    // Changing the profile is not enough: the ad components read their own flag, which changes
    // only when the status event is posted.
    EXPECT_TRUE(Ads::QFAds::IsRemoveAds() == false);
    EventDispatcher::Instance()->PostEvent(QFEventID::AdsStatusChange);
    EXPECT_TRUE(Ads::QFAds::IsRemoveAds());
    // The flag is static and would otherwise switch ads off for later tests.
    Ads::QFAds::SetIsRemoveAds(false);
}

TEST_F(AdsFacade, HubEventsReachAnalyticsOnTheMainThread) {
    Setup();
    using Hub = Ads::QFAdsEvent;
    std::thread([] {
        Hub::OnSDKInitializeSuccess();
        Hub::Interstitial::OnAdRequest();
        Hub::Interstitial::OnAdRequestFailed({"i", "timeout"});
        Hub::Rewarded::OnAdRequest();
        Hub::Rewarded::OnAdRequestSuccess({});
        Hub::AppOpen::OnAdRequestSuccess({});
        Ads::QFAdImpressionData paid;
        paid.Revenue = 0.25;
        paid.NetworkName = "net";
        paid.Currency = "USD";
        Hub::Rewarded::OnAdPaid(paid);
        Hub::OnAdPaid(paid);
    }).join();
    // The thread has finished, but no frame has run yet, so the façade's state must be unchanged.
    EXPECT_FALSE(ads->IsInitSDKSuccess);
    EXPECT_FALSE(ads->IsAppOpenAdsLoaded);
    env.harness.Step(2);
    EXPECT_TRUE(ads->IsInitSDKSuccess);
    EXPECT_TRUE(ads->IsAppOpenAdsLoaded);
    EXPECT_EQ(std::count(env.posted.begin(), env.posted.end(), "sdk_ready"), 1);
    for (const char* name : {"ads_interstitial_request", "ads_interstitial_request_failed", "ads_rewarded_request",
                             "ads_rewarded_request_success", "ads_appopen_request_success", "ads_rewarded_paid"})
        EXPECT_TRUE(Logged(name)) << name;
    int revenues = 0;
    // The comparison adds 1 or 0. Two paid events were raised, the rewarded one and the general
    // one, but only one may reach attribution, or the revenue would be counted twice.
    for (const auto& call : env.attribution->Calls()) revenues += call.Kind == "ad_revenue";
    EXPECT_EQ(revenues, 1);

    // The scripted controller reports nothing by itself, so the show event is raised by hand
    // afterwards.
    ads->ShowInterstitialAds(true, AdsManager::RESULT);
    Hub::Interstitial::OnAdShow({});
    env.harness.Step();
    ASSERT_TRUE(Logged("ads_interstitial_show"));
}

}  // namespace
}  // namespace Quofen
