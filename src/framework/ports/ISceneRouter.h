#pragma once

#include <functional>

namespace Quofen {

// Scene changes of the game's scene manager. Until that manager is wired in,
// the engine's scene manager serves: the loading action runs at once and the
// target opens directly.
class ISceneRouter {
public:
    virtual ~ISceneRouter() = default;

    // Through the loading scene when `loadAsync`, which runs `loadingAction`
    // and activates the target when the song has loaded.
    virtual void LoadScene(int sceneIndex, std::function<void()> loadingAction, bool loadAsync);
    // Directly, without the loading scene; `onLoaded` runs once the scene is
    // active.
    virtual void LoadSceneDirect(int sceneIndex, std::function<void()> onLoaded);
    // Build index of the scene that became active last; -1 before any.
    virtual int CurrentSceneSave() const;
};

} // namespace Quofen
