#pragma once
// Still compositions of the framework's screens for looking at them: the
// loading scene part-way through a download, with a notification popup open
// over the dark veil (--demo ui), and each framework dialog on its own over
// the home background (--demo rate-us, update-game, debug-tool).
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace Quofen {

class UiDemoScene {
public:
    static constexpr float SHOWN_PROGRESS = 0.62f;
    static constexpr const char* TITLE = "No Connection";
    static constexpr const char* MESSAGE = "Connect to the internet to finish downloading this song.";

    static void Build(engine::Scene& scene);

    // The demos by name, each with the builder of its one scene.
    struct Demo {
        std::string Name;
        std::function<void(engine::Scene&)> Build;
    };
    static const std::vector<Demo>& Demos();
};

inline void BuildUiDemoScene(engine::Scene& scene) { UiDemoScene::Build(scene); }

}  // namespace Quofen
