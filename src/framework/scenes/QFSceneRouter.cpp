/*
 * Passes scene changes and the saved scene index on to the live scene manager, or to the base
 * class when there is none. The manager is looked up on each call and never stored, so no pointer
 * can go stale.
 */
#include "framework/scenes/QFSceneRouter.h"

#include <utility>

#include "framework/scenes/QFSceneManager.h"

namespace Quofen {

void QFSceneRouter::LoadScene(int sceneIndex, std::function<void()> loadingAction, bool loadAsync) {
    if (QFSceneManager* manager = QFSceneManager::TryGetInstance())
        manager->LoadScene(sceneIndex, std::move(loadingAction), loadAsync);
    else
        ISceneRouter::LoadScene(sceneIndex, std::move(loadingAction), loadAsync);
}

int QFSceneRouter::CurrentSceneSave() const {
    if (const QFSceneManager* manager = QFSceneManager::TryGetInstance()) return manager->CurrentSceneSave;
    return ISceneRouter::CurrentSceneSave();
}

}  // namespace Quofen
