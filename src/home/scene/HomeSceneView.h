#pragma once
// The home scene: the two theme backgrounds, the home page with its song
// area and buttons, the page slots, the user bar, the navigation bar and
// the popup layer, wired to the home controller.
#include "engine/core/Scene.h"

namespace Quofen::Tessiro::UI {

class UIMenuHomeController;

class HomeSceneView {
public:
    // Height of the content area's top edge below the screen's top.
    static constexpr float CONTENT_TOP = 230;

    static void BuildScene(engine::Scene& scene);
    static UIMenuHomeController* Build();
};

}  // namespace Quofen::Tessiro::UI
