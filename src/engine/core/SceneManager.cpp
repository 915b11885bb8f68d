/*
 * Records requests for scene changes in the current App and carries them out later, in the Process
 * steps. LoadScene only stores an index, which ProcessPendingLoad hands to App::ActivateScene.
 * LoadSceneAsync queues an operation that ProcessAsyncLoads advances before activating its scene
 * the same way. The build list, the queue and the signals live in the App, so nothing is kept here
 * between calls.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
App& A() { return App::Current(); }
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) { A().m_buildList = std::move(scenes); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(A().m_buildList.size()); }

int SceneManager::GetBuildIndexByName(const std::string& name) {
    auto& list = A().m_buildList;
    // With duplicate names the first entry wins, so a later one can be loaded only by index.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    // One slot, not a queue: LoadScene(1) followed by LoadScene(2) before the next
    // ProcessPendingLoad activates only scene 2.
    A().m_pendingLoad = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
    int i = GetBuildIndexByName(name);
    if (i < 0) {
        Log::Error("Scene '" + name + "' is not in the build list");
        return;
    }
    LoadScene(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list");
        return nullptr;
    }
    A().m_asyncLoads.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    // An unknown name becomes -1, which the index overload logs and answers with null.
    return LoadSceneAsync(GetBuildIndexByName(name));
}

Scene* SceneManager::GetActiveScene() { return A().m_activeScene.get(); }
Scene* SceneManager::persistentScene() { return A().m_persistentScene.get(); }
Signal<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return A().m_sceneLoaded; }
Signal<Scene*, Scene&>& SceneManager::activeSceneChanged() { return A().m_activeSceneChanged; }

// Loading "in the background" takes three frames to reach 0.9, then waits
// there for allowSceneActivation; only the oldest operation advances.
void SceneManager::ProcessAsyncLoads() {
    auto& loads = A().m_asyncLoads;
    // A held operation whose last handle is gone (its loading screen left
    // another way) can never be let in; it would hold every later load
    // behind it for good.
    while (!loads.empty() && !loads.front()->allowSceneActivation && loads.front().use_count() == 1) {
        Log::Warning("Background load of scene " + std::to_string(loads.front()->buildIndex) +
                     " dropped: it was held and nobody can let it in any more");
        loads.erase(loads.begin());
    }
    if (loads.empty()) return;
    auto op = loads.front();
    op->m_framesLoading++;
    // Progress goes 0.3, 0.6, 0.9; the cap keeps a held operation at 0.9 however many frames it
    // waits.
    op->progress = std::min(0.9f, 0.3f * static_cast<float>(op->m_framesLoading));
    if (op->progress >= 0.9f && op->allowSceneActivation) {
        loads.erase(loads.begin());
        A().ActivateScene(op->buildIndex);
        // Set before completed is emitted, so its callbacks see a finished operation.
        op->progress = 1;
        op->isDone = true;
        op->completed.Emit(*op);
    }
}

void SceneManager::ProcessPendingLoad() {
    int i = A().m_pendingLoad;
    if (i < 0) return;
    // Cleared before activation, so a LoadScene made while the scene is activated stays pending
    // instead of being wiped.
    A().m_pendingLoad = -1;
    A().ActivateScene(i);
}

}  // namespace engine
