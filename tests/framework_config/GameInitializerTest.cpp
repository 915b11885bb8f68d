/*
 * Runs the start-up component through a first launch and a returning player's launch. The hooks
 * double counts the set-up calls and holds the switch for the ads SDK, while the environment
 * supplies remote configuration and saved preferences. Each test prepares these inputs, places the
 * component in the first scene and steps the engine until the component finishes or the scene
 * changes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/IGameInitializerHooks.h"
#include "framework/config/QF_GameInitializer.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework_config/FrameworkTestEnv.h"

using namespace Quofen;
using Quofen::Template::QF_GameInitializer;

namespace {

// Counts the calls so that a repeated set-up would show; adsStarted stays false until a test lets
// the wait go on.
struct Hooks : IGameInitializerHooks {
    void InitializeBasic() override { ++basic; }
    void InitializeProfile() override { ++profile; }
    bool IsAdsSdkStarted() const override { return adsStarted; }
    int basic = 0;
    int profile = 0;
    bool adsStarted = false;
};

class GameInitializer : public ::testing::Test {
protected:
    GameInitializer() : hooks(std::make_shared<Hooks>()) {
        IGameInitializerHooks::Set(hooks);
        // The component moves on by scene name, so the list needs "MenuHome" for the returning
        // player's test; index 0 is the scene both tests start in.
        engine::SceneManager::SetBuildList(
            {{"Start", [](engine::Scene&) {}}, {"Loading", [](engine::Scene&) {}}, {"MenuHome", [](engine::Scene&) {}}});
        engine::SceneManager::LoadScene(0);
        TrackingManager::Instance();
        env.harness.Step();
    }
    ~GameInitializer() override { IGameInitializerHooks::Set(nullptr); }

    // Called by the tests and not by the constructor, so that preferences and hooks are in their
    // final state before the component first runs.
    QF_GameInitializer* Place() {
        return engine::GameObject::Create("Initializer")->AddComponent<QF_GameInitializer>();
    }

    FrameworkTestEnv env;
    std::shared_ptr<Hooks> hooks;
};

}  // namespace

TEST_F(GameInitializer, FirstLaunchWaitsForAdsAndRemoteConfigAndStays) {
    auto* init = Place();
    env.harness.Step(3);
    EXPECT_EQ(hooks->basic, 1);
    EXPECT_EQ(hooks->profile, 1);
    EXPECT_EQ(engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME), 1);
    // FirebaseManager is not started in this test, so the events stay queued and can be counted.
    EXPECT_EQ(TrackingManager::Instance()->QueuedCount(), 2u);  // game_open, first_game_open
    EXPECT_FLOAT_EQ(init->CurrentLoadingPercent(), 0.8f);

    env.harness.RunFor(1.0);
    EXPECT_FALSE(init->IsFinished()) << "the ads SDK has not started";
    hooks->adsStarted = true;
    // No remote configuration ever arrives: the wait ends at its limit.
    EXPECT_TRUE(env.harness.RunUntil([init] { return init->IsFinished(); }, 8.0));
    // The wait ends at about five seconds, inside the eight allowed above; the tolerance leaves
    // room for the size of the steps.
    EXPECT_NEAR(init->TimeWaiting(), 5.0, 0.21);
    // A first launch finishes without leaving the start scene.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Start");
}

TEST_F(GameInitializer, ReturningPlayerGoesHomeOnceRemoteLoadingIsOver) {
    // This saved flag alone marks the player as returning; the first launch writes the same value.
    engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
    // No app-open ad to wait for at the game's opening.
    env.host->RemoteConfigData().AppOpenEnableGameOpen = false;
    hooks->adsStarted = true;
    // Being offline lets the remote loading complete without a fetch, so the component finds it
    // finished when it is placed.
    PlatformBridge::SetNetworkReachable(false);
    FirebaseManager::Instance();
    env.harness.Step();
    ASSERT_TRUE(FirebaseManager::Instance()->IsLoadRemoteCompleted);
    Place();
    EXPECT_TRUE(env.harness.RunUntil(
        [] { return engine::SceneManager::GetActiveScene()->name == "MenuHome"; }, 5.0));
}
