#pragma once
// The loading scene as built in code: the home gradient, the game's mark,
// the progress panel (bar, percent, cancel) and the failure panel (reload,
// back), wired to a LoadingSceneController.
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Quofen {

class LoadingSceneController;

class LoadingSceneView {
public:
    // The scene builder of build index 1 (camera, canvas, controller).
    static void BuildLoadingScene(engine::Scene& scene);
    // The view under a canvas, wired to a new controller on the canvas object;
    // the controller is returned. Used by the scene and by the demo screen.
    static LoadingSceneController* BuildView(engine::Transform* canvasRoot);
    // The camera that clears behind the canvas.
    static void BuildCamera();
};

// Free form for the app's build list.
inline void BuildLoadingScene(engine::Scene& scene) { LoadingSceneView::BuildLoadingScene(scene); }

}  // namespace Quofen
