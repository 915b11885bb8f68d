/*
 * LoadScene notes the scene being left, stores the action and opens either the target itself or
 * the loading scene, which reads target and action back from here. A hook on the engine's scene
 * event keeps the active index up to date and reports the screen's name. LoadSceneAsync is a
 * separate path by name that touches neither target nor action.
 */
#include "framework/scenes/QFSceneManager.h"

#include <array>
#include <memory>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/scenes/QFSceneRouter.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/UISeams.h"
#include "framework/ports/Port.h"

namespace Quofen {
namespace {
// The engine keeps no names by build index; the game's build list is fixed.
constexpr std::array<const char*, 6> SCENE_NAMES{"SplashScreen", "LoadingScene", "MenuHome",
                                                 "MainGame",     "GameResult",   "BattleResult"};
}  // namespace

// Makes this manager reachable through the scene port, so callers of the port need not know it.
void QFSceneManager::InitSingleton() { Port<ISceneRouter>::Set(std::make_shared<QFSceneRouter>()); }

void QFSceneManager::Start() {
    m_sceneChangedHook = engine::SceneManager::activeSceneChanged().Connect(this, [this](engine::Scene*,
                                                                                            engine::Scene& next) {
        UISeams::CallSetCurrentScreen(next.name);
        CurrentSceneSave = next.buildIndex;
    });
}

void QFSceneManager::OnDestroy() {
    // Zero means no hook, which covers a manager destroyed before Start. The callback captures
    // this, so it must not outlive the manager.
    if (m_sceneChangedHook) engine::SceneManager::activeSceneChanged().Disconnect(m_sceneChangedHook);
    m_sceneChangedHook = 0;
}

void QFSceneManager::LoadScene(int sceneIndex, std::function<void()> loadingAction, bool loadAsync) {
    // Read before the change. Going from MenuHome (2) to MainGame (3) through the loading scene
    // stores 2 here and 3 as the target, while the engine opens 1. The loading scene opens the
    // target through the engine directly, so this stays 2.
    m_lastScene = CurrentScene();
    // Replaced even by null, so an action from an earlier change cannot run again.
    m_loadingAction = std::move(loadingAction);
    if (loadAsync) {
        NewTargetScene = sceneIndex;
        engine::SceneManager::LoadScene(SceneID::LoadingScene);
    } else {
        engine::SceneManager::LoadScene(sceneIndex);
    }
}

int QFSceneManager::CurrentScene() const {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->buildIndex : -1;
}

std::optional<std::string> QFSceneManager::GetSceneName(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= engine::SceneManager::sceneCountInBuildSettings()) return std::nullopt;
    // The build may hold more scenes than the table has names: index 6 gives no name even if it is
    // in the build.
    if (static_cast<size_t>(buildIndex) >= SCENE_NAMES.size()) return std::nullopt;
    return std::string(SCENE_NAMES[static_cast<size_t>(buildIndex)]);
}

void QFSceneManager::LoadSceneAsync(const std::string& targetScene, float minTimeLoading) {
    StartRoutine(LoadSceneAsyncRoutine(targetScene, minTimeLoading));
}

// The name is taken by value because the routine goes on over later frames, when the caller's
// string may be gone.
engine::Routine QFSceneManager::LoadSceneAsyncRoutine(std::string targetScene, float minTimeLoading) {
    auto operation = engine::SceneManager::LoadSceneAsync(targetScene);
    // No operation means the load did not start, and the current scene stays.
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    float waited = 0;
    while (!operation->isDone) {
        waited += engine::Time::deltaTime();
        // Both conditions must hold in the same frame; a fast load still waits out the minimum
        // time.
        if (operation->progress >= 0.9f && waited >= minTimeLoading) operation->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

}  // namespace Quofen
