// The mediation controller over the simulated SDKs, with answers delivered
// a frame later on the game thread and from the SDK's worker thread.
#include <gtest/gtest.h>

#include <cmath>

#include "AdsTestRig.h"
#include "ads/formats/AdmobBannerAds.h"

namespace Quofen::Ads::testing {
namespace {

using services::adsim::AdViewPosition;
using services::adsim::Delivery;
using services::adsim::LoadOutcome;
using services::adsim::RewardTiming;

class MediationControllerTest : public ::testing::TestWithParam<Delivery> {
protected:
    // Built anew for each test and each delivery, so the tests below run twice, once with answers
    // on frames and once from the worker thread.
    AdsTestRig rig{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Deliveries, MediationControllerTest,
                         ::testing::Values(Delivery::Frames, Delivery::WorkerThread),
                         [](const auto& info) { return info.param == Delivery::Frames ? "Frames" : "Worker"; });

TEST_P(MediationControllerTest, PreloadRunsOnceWhenTheSdkReportsReadyAfterTheSettings) {
    int ready = 0;
    rig.Listen(QFAdsEvent::OnSDKInitializeSuccessEvent, [&] { ++ready; });
    // Boot hands over the settings in the same step as the consent, before the SDK can report
    // ready. The preload therefore has to start from the ready report, and the counts of 1 show
    // that the settings call did not start another.
    rig.Boot();
    EXPECT_TRUE(rig.consentCompleted);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(rig.Loads(INTER), 1);
    EXPECT_EQ(rig.Loads(REWARDED), 1);
    EXPECT_EQ(rig.Script().Calls(BANNER, "create"), 1);
    EXPECT_EQ(rig.Mediation().SdkKey(), "test-key");
    EXPECT_TRUE(rig.controller->IsInterstitialAdsLoaded());
    EXPECT_TRUE(rig.controller->IsRewardedVideoLoaded());
}

TEST_P(MediationControllerTest, PreloadWaitsForTheSettingsWhenTheSdkIsReadyFirst) {
    rig.controller->InitializeConsent(nullptr, nullptr, false);
    ASSERT_TRUE(rig.RunUntil([&] { return MAXAdsController::InitState() == true; }));
    rig.Settle();
    // Being ready is not enough: without the settings, no ad is asked for.
    EXPECT_EQ(rig.Loads(INTER), 0);
    rig.controller->SetupSetting(rig.settings, 1, false, false, false);
    rig.Settle();
    EXPECT_EQ(rig.Loads(INTER), 1);
    EXPECT_EQ(rig.Loads(REWARDED), 1);
    rig.controller->SetupSetting(rig.settings, 1, false, false, false);  // never a second preload
    rig.Settle();
    EXPECT_EQ(rig.Loads(INTER), 1);
}

TEST_P(MediationControllerTest, AFailedSdkStartIsTriedAgainWithTheBackOff) {
    // The SDK's own start is scripted like a load, under a unit id of its own. Two failures are
    // queued, so the third try succeeds, which gives the 3 initialize calls checked below.
    rig.Script().QueueLoads(services::adsim::MediationSdk::SDK_UNIT, {LoadOutcome::Failure, LoadOutcome::Failure});
    rig.controller->InitializeConsent(nullptr, nullptr, false);
    rig.controller->SetupSetting(rig.settings, 1, false, false, false);
    ASSERT_TRUE(rig.RunUntil([&] { return MAXAdsController::InitState() == true; }));
    // 0.5 s of consent, then 2 and 4 s of back-off.
    EXPECT_NEAR(engine::Time::time(), 6.5, 0.2);
    EXPECT_EQ(rig.Script().Calls(services::adsim::MediationSdk::SDK_UNIT, "initialize"), 3);
    rig.Settle();
    EXPECT_EQ(rig.Loads(INTER), 1);
}

// Each row: how the reward arrives; every show gives exactly one outcome and
// one reload.
struct RewardRow {
    const char* name;
    RewardTiming timing;
    // When set, the ad never reaches the screen, so the timing of the row plays no part and the
    // outcome is a failure.
    bool failDisplay;
    bool success;
};

TEST_P(MediationControllerTest, EveryRewardedShowReportsOneOutcomeAndReloadsOnce) {
    rig.Boot();
    const RewardRow rows[] = {
        {"reward before hidden", RewardTiming::BeforeHidden, false, true},
        {"reward just after hidden", RewardTiming::AfterHidden, false, true},
        {"no reward", RewardTiming::Never, false, false},
        {"display failed", RewardTiming::BeforeHidden, true, false},
    };
    // All rows share one controller, so a callback or reward left over from one row would spoil
    // the counts of the next.
    for (const RewardRow& row : rows) {
        SCOPED_TRACE(row.name);
        // From the second row on, this waits for the reload that the previous row caused.
        ASSERT_TRUE(rig.RunUntil([&] { return rig.controller->IsRewardedVideoLoaded(); }));
        rig.Script().SetRewardTiming(REWARDED, row.timing);
        if (row.failDisplay) rig.Script().FailNextShow(REWARDED);
        // Taken once the ad is loaded and before the show, so the difference at the end is exactly
        // this show's reload.
        const int loadsBefore = rig.Loads(REWARDED);
        int successes = 0, failures = 0;
        rig.controller->ShowRewardedVideo([&] { ++successes; }, [&] { ++failures; });
        // A failed display leaves nothing on screen to wait for or to close.
        if (!row.failDisplay) {
            ASSERT_TRUE(rig.Sim().IsFullScreenShowing());
            rig.harness.RunFor(rig.Sim().options().RewardedLength);
            ASSERT_TRUE(rig.Sim().CloseFullScreen());
        }
        ASSERT_TRUE(rig.RunUntil([&] { return successes + failures > 0; }));
        // The wait above stops at the first outcome. This extra half second gives a second outcome
        // or a second reload time to turn up, so the checks below can catch it.
        rig.harness.RunFor(0.5);
        rig.Settle();
        EXPECT_EQ(successes, row.success ? 1 : 0);
        EXPECT_EQ(failures, row.success ? 0 : 1);
        EXPECT_EQ(rig.Loads(REWARDED), loadsBefore + 1);
    }
}

TEST_P(MediationControllerTest, BackOffDoublesPerUnitUpTo64SecondsAndASuccessResetsIt) {
    std::vector<double> rewardedRequests;
    rig.Listen(QFAdsEvent::Rewarded::OnAdRequestEvent, [&] { rewardedRequests.push_back(engine::Time::timeAsDouble()); });
    // Seven empty answers give seven waits between eight requests. The next queue call adds to the
    // same list: the eighth request fills, and the ninth, made after the show, fails.
    rig.Script().QueueLoads(REWARDED, std::vector<LoadOutcome>(7, LoadOutcome::NoFill));
    rig.Script().QueueLoads(REWARDED, {LoadOutcome::Fill, LoadOutcome::Failure});
    // One failure on the other unit in the same period: with a shared counter, the rewarded waits
    // would no longer start at 2 s and double from there.
    rig.Script().QueueLoads(INTER, {LoadOutcome::Failure});
    rig.Boot();
    // The waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, far beyond the default timeout of
    // 30 s.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.controller->IsRewardedVideoLoaded(); }, 260));
    EXPECT_EQ(rig.controller->CountRetryRewarded(), 0);
    // The interstitial unit counts its own failures.
    EXPECT_TRUE(rig.controller->IsInterstitialAdsLoaded());
    EXPECT_EQ(rig.controller->CountRetryInterstitial(), 0);
    // Fatal, because the loop below reads up to index 7.
    ASSERT_EQ(rewardedRequests.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(rewardedRequests[i + 1] - rewardedRequests[i], expected[i], 0.1) << i;

    // After the success the next failure waits 2 s again.
    rig.controller->ShowRewardedVideo(nullptr, nullptr);
    rig.harness.RunFor(rig.Sim().options().RewardedLength);
    ASSERT_TRUE(rig.Sim().CloseFullScreen());
    // Index 8 is the reload after the show, which takes the queued failure, and index 9 is its
    // retry. Had the count gone on from before the success, that gap would be 64 s instead of 2 s.
    ASSERT_TRUE(rig.RunUntil([&] { return rewardedRequests.size() == 10; }, 10));
    EXPECT_NEAR(rewardedRequests[9] - rewardedRequests[8], 2, 0.1);
}

TEST_P(MediationControllerTest, TheBackupInterstitialIsPreferredAndForgottenAfterItsShow) {
    // Must come before Boot, which passes these settings on. The third argument of Boot turns the
    // backup on, and the id alone says which unit it is.
    rig.settings.MAX_AdInterstitialBackupID = BACKUP;
    QFAdsSettings::Override(rig.settings);
    rig.Boot(1, false, true);
    // Only the backup unit is asked at first, a second after the preload.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.controller->HasInterstitialBackupInfo(); }));
    EXPECT_EQ(rig.Loads(INTER), 0);
    EXPECT_EQ(rig.Loads(BACKUP), 1);

    rig.controller->ShowInterstitialAds();
    ASSERT_TRUE(rig.Sim().IsFullScreenShowing());
    EXPECT_EQ(rig.Sim().FullScreen()->Unit, BACKUP);
    // An interstitial need not play to its end: the close is accepted once the skippable time is
    // over.
    rig.harness.RunFor(rig.Sim().options().InterstitialSkippableAfter);
    ASSERT_TRUE(rig.Sim().CloseFullScreen());
    // The reload after the backup's show goes to the ordinary unit, which was not asked until now.
    // This is why its count is still 1 below.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.controller->HasInterstitialInfo(); }));
    EXPECT_FALSE(rig.controller->HasInterstitialBackupInfo());
    rig.Settle();
    EXPECT_EQ(rig.Loads(BACKUP), 1);  // the backup is not asked again
    EXPECT_EQ(rig.Loads(INTER), 1);

    rig.controller->ShowInterstitialAds();
    EXPECT_EQ(rig.Sim().FullScreen()->Unit, INTER);
}

TEST_P(MediationControllerTest, ABackupWhoseDisplayFailsIsNotPickedAgain) {
    rig.settings.MAX_AdInterstitialBackupID = BACKUP;
    QFAdsSettings::Override(rig.settings);
    rig.Boot(1, false, true);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.controller->HasInterstitialBackupInfo(); }));
    std::vector<std::string> failures;
    rig.Listen(QFAdsEvent::Interstitial::OnAdShowFailedEvent, [&](const QFAdError& e) { failures.push_back(e.AdID); });
    // Affects a single show, so the ordinary interstitial shown at the end displays normally.
    rig.Script().FailNextShow(BACKUP);
    rig.controller->ShowInterstitialAds();
    // A failed display leads to the ordinary unit just as a finished show does. If the backup
    // still counted as held, the next show would pick it again and fail to reach the ordinary ad.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.controller->HasInterstitialInfo(); }));
    EXPECT_FALSE(rig.controller->HasInterstitialBackupInfo());
    EXPECT_EQ(failures, std::vector<std::string>{BACKUP});
    rig.controller->ShowInterstitialAds();
    ASSERT_TRUE(rig.Sim().IsFullScreenShowing());
    EXPECT_EQ(rig.Sim().FullScreen()->Unit, INTER);
}

TEST_P(MediationControllerTest, BannerPositionsAndHeightsAtAPhonesDpi) {
    // Chosen so that heights end in a half: 168 / 160 is 1.05, so 50 units give 52.5, 250 give
    // 262.5 and 90 give 94.5. Rounding half up would give 53, 263 and 95 and fail the checks.
    engine::Screen::SetDpi(168);
    rig.Boot(1);
    EXPECT_EQ(rig.controller->GetBannerHeight(), 52);  // 50 units at 168 dpi, half to even
    EXPECT_EQ(rig.Mediation().BannerPosition(BANNER), AdViewPosition::BottomCenter);
    // The banner adapts its size, and the zero alpha keeps the area behind it transparent.
    EXPECT_EQ(rig.Mediation().BannerExtraParameter(BANNER, "adaptive_banner"), "true");
    EXPECT_EQ(rig.Mediation().BannerBackgroundColor(BANNER)->A, 0);
    // Loaded while the game wants no banner: hidden, then shown on request.
    EXPECT_FALSE(rig.Mediation().IsBannerShowing(BANNER));
    rig.controller->ShowBanner();
    EXPECT_TRUE(rig.Mediation().IsBannerShowing(BANNER));

    // The banner is already wanted since ShowBanner, so after the move it appears as soon as it
    // has loaded, with no second request to show it.
    rig.controller->UpdateBannerOption(2);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Mediation().IsBannerShowing(BANNER); }));
    EXPECT_EQ(rig.Mediation().BannerPosition(BANNER), AdViewPosition::TopCenter);
    // Option 0 removes the banner altogether instead of hiding it, so it no longer counts as
    // loaded.
    rig.controller->UpdateBannerOption(0);
    EXPECT_FALSE(rig.Mediation().HasBanner(BANNER));
    EXPECT_FALSE(rig.controller->IsBannerLoaded());
    // The same position again makes the banner anew.
    rig.controller->UpdateBannerOption(2);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Mediation().IsBannerShowing(BANNER); }));
    // One at the start, one for the move to the top and one after the removal.
    EXPECT_EQ(rig.Script().Calls(BANNER, "create"), 3);

    // True as the second argument turns the automatic refresh off, and a further ad then comes
    // from an explicit LoadMRec. The 2 loads are the one made on creation and the one asked for by
    // hand.
    rig.controller->InitializeMRec(QFAdViewConfiguration(QFAdViewPosition::Centered), true);
    EXPECT_EQ(rig.controller->GetMRecHeight(), 262);  // 250 units at 168 dpi
    EXPECT_FALSE(rig.Mediation().IsMRecAutoRefreshing(MREC));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.controller->IsMRecLoaded(); }));
    rig.controller->LoadMRec();
    EXPECT_EQ(rig.Loads(MREC), 2);

    rig.Mediation().SetTablet(true);
    rig.controller->UpdateBannerOption(1);
    EXPECT_EQ(rig.controller->GetBannerHeight(), 94);  // 90 units on a tablet: 94.5, half to even
}

TEST_P(MediationControllerTest, AMediumRectangleAskedForBeforeTheStartIsMadeWithThePreload) {
    // The SDK is not started yet, so the request is remembered, with its coordinates, until the
    // preload. False leaves the automatic refresh on.
    rig.controller->InitializeMRec(QFAdViewConfiguration(10, 20), false);
    EXPECT_FALSE(rig.Mediation().HasMRec(MREC));
    rig.Boot();
    EXPECT_TRUE(rig.Mediation().HasMRec(MREC));
    EXPECT_TRUE(rig.Mediation().MRecConfiguration(MREC)->UseCoordinates);
    EXPECT_TRUE(rig.Mediation().IsMRecAutoRefreshing(MREC));
}

TEST_P(MediationControllerTest, SwitchingToTheSecondSdksBannerHidesTheMediationOne) {
    rig.Boot(1);
    rig.controller->ShowBanner();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Mediation().IsBannerShowing(BANNER); }));
    // The controller hands out a general banner type, and the checks need the view of this
    // particular one. The cast gives null if another kind is installed.
    auto* admob = dynamic_cast<AdmobBannerAds*>(rig.controller->AdmobBanner());
    ASSERT_TRUE(admob);
    // The second SDK's banner loads although Boot did not select it. Waiting for it here means
    // that the switch below can be checked at once, without running frames.
    ASSERT_TRUE(rig.RunUntil([&] { return admob->IsLoaded(); }));
    rig.controller->UpdateSetting(1, false, true);
    EXPECT_FALSE(rig.Mediation().IsBannerShowing(BANNER));
    EXPECT_TRUE(admob->View()->IsVisible());
    // Switching back shows the mediation banner again without a new ShowBanner: the wish to see a
    // banner survives the change of source.
    rig.controller->UpdateSetting(1, false, false);
    EXPECT_FALSE(admob->View()->IsVisible());
    EXPECT_TRUE(rig.Mediation().IsBannerShowing(BANNER));
}

}  // namespace
}  // namespace Quofen::Ads::testing

namespace Quofen::Ads::testing {
namespace {

TEST(MediationControllerRewardTest, ALateRewardNeverTurnsTheNextShowIntoASuccess) {
    AdsTestRig rig;
    // Set before Boot so that the preload is held too. Only the rewarded unit is held, so the SDK
    // start that Boot waits for still completes.
    rig.Script().SetManual(REWARDED, true);
    rig.Boot();
    auto& answers = rig.Sim().Answers();
    answers.CompleteAll(REWARDED);  // the preload
    rig.Settle();
    ASSERT_TRUE(rig.controller->IsRewardedVideoLoaded());

    int successes = 0, failures = 0;
    // Puts the reward behind the hidden answer in the queue, so the test can let time pass between
    // the two.
    rig.Script().SetRewardTiming(REWARDED, RewardTiming::AfterHidden);
    rig.controller->ShowRewardedVideo([&] { ++successes; }, [&] { ++failures; });
    answers.Complete(REWARDED);  // displayed
    rig.harness.RunFor(rig.Sim().options().RewardedLength);
    ASSERT_TRUE(rig.Sim().CloseFullScreen());
    answers.Complete(REWARDED);  // hidden
    rig.harness.RunFor(0.3);     // the reward is not there within 0.1 s
    EXPECT_EQ(failures, 1);
    // The first show has already reported its failure, so this reward must be dropped, neither
    // reported now nor kept for later. The reload was asked for in the meantime and waits behind
    // it.
    answers.Complete(REWARDED);  // the reward, too late
    answers.Complete(REWARDED);  // the reload
    rig.Settle();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    ASSERT_TRUE(rig.controller->IsRewardedVideoLoaded());

    // The second show earns nothing, so a success here could come only from the late reward of the
    // first. The counters run on across both shows: one failure each makes 2.
    rig.Script().SetRewardTiming(REWARDED, RewardTiming::Never);
    rig.controller->ShowRewardedVideo([&] { ++successes; }, [&] { ++failures; });
    answers.Complete(REWARDED);
    rig.harness.RunFor(rig.Sim().options().RewardedLength);
    ASSERT_TRUE(rig.Sim().CloseFullScreen());
    answers.Complete(REWARDED);
    rig.harness.RunFor(0.3);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 2);
}

}  // namespace
}  // namespace Quofen::Ads::testing

namespace Quofen::Ads::testing {
namespace {

TEST(MediationControllerSettingsTest, WithEmptySettingsTheSdkStillReportsReadyAndNothingLoads) {
    AdsTestRig rig;
    // Replaces the test ids the rig has set, in its own copy and in the override, before Boot
    // reads them.
    rig.settings = QFAdsSettings{};
    QFAdsSettings::Override(rig.settings);
    int ready = 0;
    rig.Listen(QFAdsEvent::OnSDKInitializeSuccessEvent, [&] { ++ready; });
    rig.Boot();
    // Long enough to catch a request made with a delay as well as one made at the start.
    rig.harness.RunFor(2);
    EXPECT_EQ(ready, 1);
    // Asked without a unit id, so a load for any unit would count.
    EXPECT_EQ(rig.Script().Calls("load"), 0);
    EXPECT_EQ(rig.Script().Calls("create"), 0);
    EXPECT_FALSE(rig.controller->IsInterstitialAdsLoaded());
}

}  // namespace
}  // namespace Quofen::Ads::testing
