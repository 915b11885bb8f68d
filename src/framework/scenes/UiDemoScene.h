#pragma once
// A still composition of the framework's screens for looking at them: the
// loading scene part-way through a download, with a notification popup open
// over the dark veil. The app shows it for --demo ui.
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
};

inline void BuildUiDemoScene(engine::Scene& scene) { UiDemoScene::Build(scene); }

}  // namespace Quofen
