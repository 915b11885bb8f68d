/*
 * Sends scene changes through the scene manager and the router port, then checks how long the
 * loading scene stays up, what its bar shows and what a failed song does. The fixture lists six
 * scenes, and just the loading scene has content, so a trip can be followed from request to target
 * without real game screens. Song success and failure travel as events on the shared dispatcher,
 * posted by the loading action or by the test body. The first-time flag, the UI hooks and the
 * router port are static, so the fixture has to put them in a known state around its tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkUiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/EventDispatcher.h"
#include "framework/scenes/LoadingSceneController.h"
#include "framework/scenes/LoadingSceneView.h"
#include "framework/scenes/QFSceneManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/Port.h"

using namespace Quofen;

namespace {

engine::SceneDefinition Empty(const char* name) { return {name, [](engine::Scene&) {}}; }

class LoadingScene : public ::testing::Test {
protected:
    LoadingScene() : harness(fwui::Screen()) {
        // Static, so a value left by one test would reach the next. The tests that expect the
        // first trip to be held rely on starting from false.
        LoadingSceneController::m_isFirstTimeLoading = false;
        // The order matters because scenes are loaded by their place in this list: 0 is
        // SplashScreen, 2 MenuHome, 3 MainGame, 4 GameResult and 5 BattleResult.
        engine::SceneManager::SetBuildList({Empty("SplashScreen"),
                                            {"LoadingScene", [](engine::Scene& s) { BuildLoadingScene(s); }},
                                            Empty("MenuHome"), Empty("MainGame"), Empty("GameResult"),
                                            Empty("BattleResult")});
        engine::SceneManager::LoadScene(SceneID::SplashScreen);
        // Gives the splash scene a frame to load before the manager is fetched; the first trip
        // later expects it as the scene it came from.
        harness.Step();
        scenes = QFSceneManager::Instance();
        harness.Step();
    }
    // The destructor body runs before the members are destroyed, so the static port is reset while
    // the harness still exists.
    ~LoadingScene() override { Port<ISceneRouter>::Reset(); }
    int Active() const { return scenes->CurrentScene(); }
    LoadingSceneController* Controller() const { return engine::FindObjectOfType<LoadingSceneController>(); }
    // Game seconds from now until the scene is active.
    double TimeToReach(int scene) {
        const double start = engine::Time::timeAsDouble();
        // The limit of 10 turns a scene that never comes into a failure instead of a hang. It has
        // to be an EXPECT, because gtest's ASSERT macros cannot return from a function that yields
        // a double.
        EXPECT_TRUE(harness.RunUntil([&] { return Active() == scene; }, 10));
        return engine::Time::timeAsDouble() - start;
    }

    // Declared before the harness, so it is constructed first and destroyed last.
    fwui::SeamReset seams;
    engine::testing::Harness harness;
    QFSceneManager* scenes = nullptr;
};

TEST_F(LoadingScene, FirstTripLastsTwoSecondsLaterOnesOnlyTheLoad) {
    scenes->LoadScene(SceneID::MainGame, nullptr, true);
    // This frame brings up the loading scene before the clock is read, so it is not part of the
    // measured time.
    harness.Step();
    EXPECT_EQ(Active(), SceneID::LoadingScene);
    const double first = TimeToReach(SceneID::MainGame);
    EXPECT_GE(first, 2.0);
    EXPECT_LT(first, 2.3);
    // The loading scene in between does not count as the last scene.
    EXPECT_EQ(scenes->LastScene(), SceneID::SplashScreen);

    scenes->LoadScene(SceneID::MenuHome, nullptr, true);
    const double second = TimeToReach(SceneID::MenuHome);
    EXPECT_LT(second, 0.2);  // activated as soon as the load stands at 0.9
    EXPECT_EQ(scenes->LastScene(), SceneID::MainGame);
    EXPECT_EQ(scenes->CurrentSceneSave, SceneID::MenuHome);
}

TEST_F(LoadingScene, DirectChangesSkipTheLoadingScene) {
    std::vector<std::string> screens;
    UISeams::SetCurrentScreen = [&](const std::string& name) { screens.push_back(name); };
    scenes->LoadScene(SceneID::MenuHome, nullptr, false);
    harness.Step(2);
    EXPECT_EQ(Active(), SceneID::MenuHome);
    // The exact match rules out an extra entry for the loading scene as well as a repeated one.
    EXPECT_EQ(screens, (std::vector<std::string>{"MenuHome"}));
}

TEST_F(LoadingScene, WithASongOnTheDeviceTheLoadStartsAtOnceAndShowsDownloadProgress) {
    UISeams::CurrentDownloadProcess = [] { return 0.456f; };
    int actions = 0;
    LoadingSceneController::m_isFirstTimeLoading = true;
    // The action posts success itself, so the song counts as loaded within the two frames below.
    scenes->LoadScene(SceneID::MainGame, [&] {
        ++actions;
        EventDispatcher::Instance()->PostEvent(QFEventID::LoadSongSuccess);
    }, true);
    harness.Step(2);
    LoadingSceneController* c = Controller();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(c->IsShowDownloadPercent());
    EXPECT_TRUE(c->IsLoadingDone());
    // The label cuts 45.6 down to 45 rather than rounding to 46, while the bar keeps the full
    // 0.456.
    EXPECT_EQ(c->m_txtLoadingPercent->text, "45%");
    EXPECT_FLOAT_EQ(c->m_imgLoadingPercent->fillAmount, 0.456f);
    EXPECT_LT(TimeToReach(SceneID::MainGame), 0.2);
}

TEST_F(LoadingScene, WithoutALoadingActionTheSceneLoadIsShown) {
    // Set apart from the scene load on purpose: a label fed by the download would read 99% below,
    // not 90%.
    UISeams::CurrentDownloadProcess = [] { return 0.99f; };
    scenes->LoadScene(SceneID::GameResult, nullptr, true);
    harness.Step(30);  // the first trip holds the load at 0.9
    LoadingSceneController* c = Controller();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsShowDownloadPercent());
    EXPECT_FALSE(c->m_objCancelDownload->activeSelf());
    EXPECT_EQ(c->m_txtLoadingPercent->text, "90%");
    EXPECT_FLOAT_EQ(c->m_imgLoadingPercent->fillAmount, 0.9f);
}

TEST_F(LoadingScene, AFailedSongShowsTheFailurePanelUntilReloadOrBack) {
    int actions = 0, cancels = 0;
    UISeams::CancelDownloadFile = [&] { ++cancels; };
    // The action just counts and posts nothing, so the song stays pending until the test reports
    // its failure.
    scenes->LoadScene(SceneID::MainGame, [&] { ++actions; }, true);
    harness.Step(2);
    LoadingSceneController* c = Controller();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->m_objCancelDownload->activeSelf());
    c->m_objCancelDownload->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(cancels, 1);

    EventDispatcher::Instance()->PostEvent(QFEventID::LoadSongFailed);
    harness.Step();
    EXPECT_FALSE(c->m_objLoading->activeSelf());
    EXPECT_TRUE(c->m_objLoadingFailed->activeSelf());
    EXPECT_FALSE(c->m_objCancelDownload->activeSelf());
    // Longer than the two-second hold of a first trip, so that hold cannot be what keeps the
    // target away.
    harness.RunFor(3);
    EXPECT_EQ(Active(), SceneID::LoadingScene);  // the target is never loaded

    // Reload repeats the whole load, action included.
    auto* reload = c->m_objLoadingFailed->transform()->Find("Panel/ButtonReload");
    ASSERT_NE(reload, nullptr);
    reload->gameObject()->GetComponent<engine::ui::Button>()->Press();
    harness.Step(2);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(scenes->NewTargetScene, SceneID::MainGame);
    // Looked up again because the reload may have replaced the scene and its controller.
    c = Controller();
    EXPECT_TRUE(c->m_objLoading->activeSelf());
    EXPECT_FALSE(c->m_objLoadingFailed->activeSelf());

    // Back goes home through the loading scene, with no action.
    EventDispatcher::Instance()->PostEvent(QFEventID::LoadSongFailed);
    harness.Step();
    c->m_objLoadingFailed->transform()->Find("Panel/ButtonBack")->gameObject()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_LT(TimeToReach(SceneID::MenuHome), 1.0);
    EXPECT_EQ(actions, 2);
    EXPECT_FALSE(scenes->LoadingAction());
    // The loading scene's listeners went with it.
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(QFEventID::LoadSongFailed), 0u);
}

TEST_F(LoadingScene, TheGameDataSceneRouteGoesThroughTheLoadingScene) {
    int actions = 0;
    Port<ISceneRouter>::Get().LoadScene(SceneID::MainGame, [&] {
        ++actions;
        EventDispatcher::Instance()->PostEvent(QFEventID::LoadSongSuccess);
    }, true);
    harness.Step();
    EXPECT_EQ(Active(), SceneID::LoadingScene);
    // The returned time is not needed; the call itself checks that the target is reached.
    TimeToReach(SceneID::MainGame);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Port<ISceneRouter>::Get().CurrentSceneSave(), SceneID::MainGame);
}

TEST(LoadingPercent, WholeNumberPartAndTheSign) {
    struct Case {
        float p;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, "0%"}, {0.456f, "45%"}, {0.999f, "99%"}, {1, "100%"}})
        EXPECT_EQ(LoadingSceneController::PercentText(c.p), c.text);
}

TEST_F(LoadingScene, SceneIdsAndNames) {
    EXPECT_EQ(SceneID::CurrentMainGameSceneID(), 3);
    EXPECT_EQ(SceneID::CurrentResultSceneID(), 4);
    UISeams::IsBattleOnline = [] { return true; };
    EXPECT_EQ(SceneID::CurrentResultSceneID(), 5);
    EXPECT_EQ(QFSceneManager::GetSceneName(2), "MenuHome");
    EXPECT_EQ(QFSceneManager::GetSceneName(5), "BattleResult");
    // The ids run from 0 to 5, so 6 and -1 fall just outside either end and give no name.
    EXPECT_EQ(QFSceneManager::GetSceneName(6), std::nullopt);
    EXPECT_EQ(QFSceneManager::GetSceneName(-1), std::nullopt);
}

}  // namespace
