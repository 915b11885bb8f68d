/*
 * Follows FirebaseManager from its first step through the dependency check and the remote config
 * fetch, looking at which events are posted, in what order and with which flags already set. The
 * environment's fakes record the posts, dependency checks, fetches and config updates, and the
 * test decides when and how a fetch ends. Without a network or without dependencies, remote
 * loading is reported complete although nothing was fetched. When a started fetch fails or is
 * cancelled, that event does not come.
 */
#include <gtest/gtest.h>

#include "framework_config/FrameworkTestEnv.h"

using namespace Quofen;
using services::analytics::FetchOutcome;

namespace {

// What a listener of FirebaseLoadRemoteCompleted reads at the moment of the post.
struct FlagAtPost {
    // Separates an event that was not posted from one posted while the manager's flag was still
    // false.
    bool heard = false;
    bool completed = false;
};

class FirebaseInit : public ::testing::Test {
protected:
    // The listener is registered before the step, because Initialize runs within the step and may
    // post before it returns.
    FirebaseManager* Start() {
        auto* manager = FirebaseManager::Instance();
        EventDispatcher::Instance()->RegisterListener(
            QFEventID::FirebaseLoadRemoteCompleted,
            EventListener::Keyed(nullptr, "flag", [this, manager](const EventParam&) {
                flag.heard = true;
                flag.completed = manager->IsLoadRemoteCompleted;
            }));
        env.harness.Step();  // Start runs Initialize
        return manager;
    }

    FrameworkTestEnv env;
    FlagAtPost flag;
};

}  // namespace

TEST_F(FirebaseInit, WithoutNetworkCompletesAtOnceAndLeavesAnalyticsOff) {
    PlatformBridge::SetNetworkReachable(false);
    auto* manager = FirebaseManager::Instance();
    EventDispatcher::Instance()->RegisterListener(
        QFEventID::FirebaseLoadRemoteCompleted, EventListener::Keyed(nullptr, "flag", [&](const EventParam&) {
            flag.heard = true;
            flag.completed = manager->IsLoadRemoteCompleted;
        }));
    // Called directly instead of through a step, to show that the offline path finishes within the
    // call. The dependency check and the fetch are both skipped.
    manager->Initialize();  // posted inside the call, before any wait could begin
    EXPECT_EQ(env.posted, (std::vector<std::string>{"remote_completed"}));
    EXPECT_TRUE(flag.completed) << "a listener must see the flag already set";
    EXPECT_FALSE(FirebaseManager::IsInitSuccess);
    EXPECT_EQ(env.analytics->DependencyChecks(), 0);
    EXPECT_EQ(env.remote->FetchCount(), 0);
}

TEST_F(FirebaseInit, MissingDependenciesCompleteWithoutAnalytics) {
    env.analytics->SetDependenciesAvailable(false);
    auto* manager = Start();
    EXPECT_EQ(env.posted, (std::vector<std::string>{"remote_completed"}));
    EXPECT_TRUE(flag.completed);
    EXPECT_TRUE(manager->IsLoadRemoteCompleted);
    EXPECT_FALSE(FirebaseManager::IsInitSuccess);
    // The failed check ends startup before any fetch, yet completion is still reported, so code
    // waiting for the remote config is not held up.
    EXPECT_EQ(env.remote->FetchCount(), 0);
}

TEST(FirebaseFetch, FailedOrCancelledFetchPostsNothingMore) {
    // Each outcome gets a fresh environment, destroyed at the end of its pass, because
    // initialisation runs only once for a given manager.
    for (auto outcome : {FetchOutcome::Failed, FetchOutcome::Cancelled}) {
        FrameworkTestEnv local;
        auto* manager = FirebaseManager::Instance();
        local.harness.Step();
        EXPECT_TRUE(FirebaseManager::IsInitSuccess);
        EXPECT_TRUE(local.analytics->CollectionEnabled());
        local.remote->SetFetchedValues({{"RateMinStar", "9"}});
        ASSERT_TRUE(local.remote->CompleteFetch(outcome));
        local.harness.Step(3);
        // Analytics works, but remote_completed is missing and IsLoadRemoteCompleted stays false.
        // Code that waits for either must not count on it arriving after a failed fetch.
        EXPECT_EQ(local.posted, (std::vector<std::string>{"init_success"}));
        EXPECT_FALSE(manager->IsLoadRemoteCompleted);
        EXPECT_EQ(local.host->UpdateCount(), 0);
        // The fetched "9" was not applied; the model keeps its value of 3.
        EXPECT_EQ(local.host->RemoteConfigData().RateMinStar, 3);
    }
}

TEST_F(FirebaseInit, SuccessWritesKeysInstallsAndSavesThenPosts) {
    env.remote->SetFetchedValues({{"EventXMasEnable", "yes"}, {"RateMinStar", "4"}, {"QUpdateTargetVersion", "2.0"}});
    auto* manager = Start();
    // Being ready for analytics and having the remote config are separate stages: the first is
    // posted while the fetch is still open.
    EXPECT_EQ(env.posted, (std::vector<std::string>{"init_success"}));
    EXPECT_FALSE(flag.heard);

    // No step follows, so the values are installed, saved once and announced before CompleteFetch
    // returns.
    ASSERT_TRUE(env.remote->CompleteFetch(FetchOutcome::Completed));
    EXPECT_EQ(env.posted, (std::vector<std::string>{"init_success", "remote_completed"}));
    EXPECT_TRUE(flag.completed);
    EXPECT_TRUE(manager->IsLoadRemoteCompleted);
    EXPECT_EQ(env.host->UpdateCount(), 1);
    EXPECT_EQ(env.host->SaveCount(), 1);
    const auto& model = env.host->RemoteConfigData();
    // Fetched values are texts converted to the field's type: "yes" becomes true and "4" becomes
    // 4.
    EXPECT_TRUE(model.EventXMasEnable);
    EXPECT_EQ(model.RateMinStar, 4);
    EXPECT_EQ(model.QUpdateTargetVersion, "2.0");
    EXPECT_EQ(model.InterstitialMaxTimePlay, 3);  // absent number: kept
}

TEST_F(FirebaseInit, RunsOncePerProcess) {
    auto* manager = Start();
    // The step in Start has already initialised the manager, so these two calls must not start
    // another check or fetch.
    manager->Initialize();
    manager->Initialize();
    EXPECT_EQ(env.analytics->DependencyChecks(), 1);
    EXPECT_EQ(env.remote->FetchCount(), 1);
}

TEST(FirebaseUserProperties, WaitForReadinessThenApplyOrDropAfterTenChecks) {
    {
        FrameworkTestEnv env(true, /*answerAtOnce=*/false);
        auto* manager = FirebaseManager::Instance();
        env.harness.Step();
        // The list is read in pairs, so "odd" is dropped and only level = 3 remains.
        manager->AwaitSetUserProperty({"level", "3", "odd"});
        env.harness.RunFor(2.5);
        EXPECT_TRUE(env.analytics->UserProperties().empty());
        // Readiness alone does not apply the properties. The wait polls, and the next check falls
        // within the following second.
        env.analytics->DeliverDependencyResult();
        EXPECT_TRUE(env.analytics->UserProperties().empty()) << "applied only at the next check";
        env.harness.RunFor(1.0);
        using Props = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(env.analytics->UserProperties(), (Props{{"level", "3"}}));
    }
    {
        FrameworkTestEnv env(true, /*answerAtOnce=*/false);
        auto* manager = FirebaseManager::Instance();
        env.harness.Step();
        manager->AwaitSetUserProperty({"level", "3"});
        // Long enough for all ten checks to pass while analytics is still not ready. The request
        // is then given up, and readiness arriving afterwards does not revive it.
        env.harness.RunFor(10.5);
        env.analytics->DeliverDependencyResult();
        env.harness.RunFor(3.0);
        EXPECT_TRUE(FirebaseManager::IsInitSuccess);
        EXPECT_TRUE(env.analytics->UserProperties().empty()) << "dropped after the tenth check";
    }
}
