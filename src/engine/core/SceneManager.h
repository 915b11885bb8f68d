#pragma once
// The build list and scene changes. LoadScene replaces every non-persistent
// object at the end of the frame; LoadSceneAsync loads over a few frames and
// waits at 0.9 while activation is held back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Signal.h"

namespace engine {

struct SceneDefinition {
    std::string name;
    // Builds the scene's objects; they wake once it returns.
    std::function<void(Scene&)> build;
};

class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    int buildIndex = -1;
    Signal<AsyncOperation&> completed;

private:
    friend class SceneManager;
    int m_framesLoading = 0;
};

enum class LoadSceneMode { Single };

class SceneManager {
public:
    static void SetBuildList(std::vector<SceneDefinition> scenes);
    static int sceneCountInBuildSettings();
    static int GetBuildIndexByName(const std::string& name);

    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static Scene* persistentScene();

    static Signal<Scene&, LoadSceneMode>& sceneLoaded();
    static Signal<Scene*, Scene&>& activeSceneChanged();

    // Frame steps driven by App.
    static void ProcessAsyncLoads();
    static void ProcessPendingLoad();
};

}  // namespace engine
