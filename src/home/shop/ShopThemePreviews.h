#pragma once
// The theme shop's preview pictures ("Textures/ThemesIngamePreview/
// preview_themes_" + id): a still of the game scene in each built-in theme,
// painted from the theme's own tile sprites and ground colours.
#include <memory>

namespace engine {
struct Sprite;
}

namespace Quofen::Tessiro::UI {

class ShopThemePreviews {
public:
    static constexpr int WIDTH = 360;
    static constexpr int HEIGHT = 640;

    // Registers a preview for every catalogue theme that has a built-in
    // look; a theme without one has no preview picture. Safe to call again.
    static void RegisterSprites();
    // The picture of theme id, painted now; null without a built-in look.
    static std::shared_ptr<engine::Sprite> Paint(int id);
};

} // namespace Quofen::Tessiro::UI
