#pragma once
// Builds the user bar (avatar in its frame, coins, stars, new-cosmetics dot,
// debug button) along the top of a screen's canvas.
namespace engine {
class Transform;
}

namespace Quofen::Tessiro::UI {

class UIUserInformation;

class UserBarView {
public:
    static constexpr float HEIGHT = 140;
    // Below the top of a tall phone's unsafe strip.
    static constexpr float TOP_INSET = 80;

    static UIUserInformation* Build(engine::Transform* canvasRoot);
    // The bar as the template "Prefabs/UIUserInformation", which the result
    // screen places along its top.
    static void RegisterTemplate();
};

}  // namespace Quofen::Tessiro::UI
