#pragma once
// The start-up scene: the build settings and the scene changer, which live
// on for the run, and the start-up controller over its loading bar.
#include "engine/core/Scene.h"

namespace Quofen::Tessiro {

class GameInitializer;

class SplashSceneView {
public:
    static void BuildScene(engine::Scene& scene);
    static GameInitializer* Build();
};

}  // namespace Quofen::Tessiro
