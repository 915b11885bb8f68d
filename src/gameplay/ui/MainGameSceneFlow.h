#pragma once

namespace engine {
class Scene;
}

namespace Quofen::Brevani {

struct GameScene;

// The full game scene of the build list: the board and play loop, the
// head-up display with the theme picker, the popup layer with the tutorial
// and continue popups. When the game's managers run, the gameplay talks to
// them; otherwise to whatever session was set (a command-line game).
class MainGameSceneFlow {
public:
    static void BuildScene(engine::Scene& scene);
    static GameScene Build();
};

} // namespace Quofen::Brevani
