#pragma once
// The game's shared look, drawn in code: rounded panels, pills, circles,
// rings, soft shadows, gradients and simple filled icon glyphs, all
// anti-aliased, white where they are meant to be tinted. Registered as
// sprites under "UI/..." paths (sliced borders set for panels and pills), so
// every screen asks Resources for the same art.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
struct Sprite;
class Texture;
}  // namespace engine

namespace engine::ui {

enum class IconGlyph {
    Star, Coin, Lock, Play, Heart, Gear, Trophy, Search, Bag, Swords, House,
    Check, Close, Back, Plus, Music, Pause, Video, Crown, Gift,
};

class UiArt {
public:
    // Paths of the shared art.
    static constexpr const char* WHITE = "UI/white";
    static constexpr const char* PANEL = "UI/panel_rounded";         // radius 40, sliced
    static constexpr const char* PANEL_SHADOW = "UI/panel_shadow";   // soft, sliced; draw 12 below a panel
    static constexpr const char* ROUNDED_SMALL = "UI/rounded_small"; // radius 16, sliced
    static constexpr const char* PILL = "UI/pill";                   // radius = half height, sliced
    static constexpr const char* CIRCLE = "UI/circle";
    static constexpr const char* RING = "UI/ring";
    static constexpr const char* SOFT_CIRCLE = "UI/soft_circle";     // glow
    static constexpr const char* GRADIENT_HOME = "UI/bg_home";       // #1B1F3B -> #3A2D6B
    static constexpr const char* GRADIENT_XMAS = "UI/bg_xmas";       // #0E3B2E -> #1F6F4A
    static constexpr const char* FADE_DOWN = "UI/fade_down";         // white to clear, top to bottom

    // "UI/Icons/star" and so on.
    static std::string IconPath(IconGlyph glyph);
    static const char* IconName(IconGlyph glyph);

    // Registers every shared sprite with Resources (again for each new App,
    // whose renderer the old textures do not belong to). Canvases call it.
    static void EnsureRegistered();

    // Registers art of a screen's own under a path, the same way as the
    // shared art (again for each new App, which EnsureRegistered tells).
    // `make` runs twice: at once as a sketch (Texture::SketchScope), which
    // tells the sprite's size and borders without painting, and again when
    // the sprite is first drawn, for its pixels. It must make the same art
    // each time.
    static void Register(const std::string& path, std::function<std::shared_ptr<Sprite>()> make);
    // The sprite `make` makes, with its painting put off to its first use.
    static std::shared_ptr<Sprite> PaintedWhenDrawn(const std::function<std::shared_ptr<Sprite>()>& make);
    // A whole texture as a sprite named `name`, sliced by `border` pixels.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, const std::string& name,
                                               float border = 0);
    // The generation of the current App's art: a screen's own art is
    // registered again when it changes.
    static uint64_t Generation();

    // Makers, for art a screen needs in other sizes.
    static std::shared_ptr<Sprite> RoundedRect(int width, int height, float radius, float border);
    static std::shared_ptr<Sprite> Shadow(int size, float radius, float blur);
    static std::shared_ptr<Sprite> Circle(int diameter);
    static std::shared_ptr<Sprite> Ring(int diameter, float width);
    static std::shared_ptr<Sprite> SoftCircle(int diameter);
    static std::shared_ptr<Sprite> VerticalGradient(Color top, Color bottom, int height);
    static std::shared_ptr<Sprite> Icon(IconGlyph glyph, int size);
    // The glyph's signed distance in icon units (the icon spans -1..1, y up).
    static float IconDistance(IconGlyph glyph, Vector2 p);
    // Paints a shape given by its distance (in pixels, from pixel centres)
    // over the texture in colour.
    static void Paint(Texture& texture, const std::function<float(Vector2 px)>& distance, Color color);
};

}  // namespace engine::ui
