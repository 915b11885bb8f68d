#pragma once
// The game data's scene port served by the game's scene manager, so routed
// plays go through the loading scene. Without a live manager it falls back
// to the port's own direct behaviour.
#include "framework/ports/ISceneRouter.h"

namespace Quofen {

class QFSceneRouter : public ISceneRouter {
public:
    void LoadScene(int sceneIndex, std::function<void()> loadingAction, bool loadAsync) override;
    int CurrentSceneSave() const override;
};

}  // namespace Quofen
