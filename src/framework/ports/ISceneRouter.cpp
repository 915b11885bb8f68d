/*
 * Hands scene changes straight to the engine's scene manager, which also supplies the current
 * index.
 */
#include "framework/ports/ISceneRouter.h"

#include "engine/core/SceneManager.h"

#include <memory>

namespace Quofen {

void ISceneRouter::LoadScene(int sceneIndex, std::function<void()> loadingAction, bool loadAsync)
{
    // Runs before the scene is requested, whatever loadAsync says.
    if (loadingAction)
        loadingAction();
    engine::SceneManager::LoadScene(sceneIndex);
}

void ISceneRouter::LoadSceneDirect(int sceneIndex, std::function<void()> onLoaded)
{
    auto operation = engine::SceneManager::LoadSceneAsync(sceneIndex);
    // Without an operation there is nothing to wait on, so onLoaded is not called.
    if (!operation || !onLoaded)
        return;
    // One shot: the connection goes with the operation.
    operation->completed.Connect(nullptr, [onLoaded = std::move(onLoaded)](engine::AsyncOperation&) { onLoaded(); });
}

int ISceneRouter::CurrentSceneSave() const
{
    const auto* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->buildIndex : -1;
}

} // namespace Quofen
