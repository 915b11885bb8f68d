#pragma once

namespace engine {
class Transform;
}

namespace Quofen::Brevani {

class ThemesInGameController;
class UIMainGameController;

// The game scene's screens as built in code, in the house look: the head-up
// display with the theme picker, and the templates of the tutorial and
// continue popups.
class MainGameViews {
public:
    // Digit images of the running score; a longer score shows its leading digits.
    static constexpr int SCORE_DIGITS = 6;
    // Idempotent.
    static void RegisterPopupTemplates();
    // Builds the display under the canvas root and wires it to the HUD and
    // the theme controller.
    static void BuildHud(engine::Transform* canvasRoot, UIMainGameController* hud, ThemesInGameController* themes);
};

} // namespace Quofen::Brevani
