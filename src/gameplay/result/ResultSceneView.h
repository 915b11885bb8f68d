#pragma once

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace Quofen::Tessiro::UI {

class ZD_ResultController;

// The result scene as built in code: the home gradient, the song and its
// score, three star slots, the candy board, the next songs and the Replay,
// Next and Home buttons, wired to a ZD_ResultController.
class ResultSceneView {
public:
    // The scene builder of the result scene's build index.
    static void BuildScene(engine::Scene& scene);
    // The same into the scene being built now.
    static ZD_ResultController* Build();
    static ZD_ResultController* BuildView(engine::Transform* canvasRoot);
};

} // namespace Quofen::Tessiro::UI
