/*
 * Paints a candy sprite from signed distance shapes and registers it under the CANDY name.
 * EnsureRegistered has to run before an image asks for that name. It remembers the art generation
 * it last served, so a repeated call returns early and a new generation registers the sprite
 * again.
 */
#include "gameplay/ui/CandyArt.h"

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/art/Sdf.h"
#include "engine/ui/art/UiArt.h"

namespace Quofen::Brevani {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Sdf;
using engine::ui::UiArt;

// A wrapped candy: a striped sweet between two twists of paper.
std::shared_ptr<engine::Sprite> Candy()
{
    constexpr int W = 160, H = 96;
    auto tex = std::make_shared<engine::Texture>(W, H);
    const float half = W / 2.0f;
    // Both axes are divided by half the width, so y spans less than x: 96 / 160 gives a range of
    // -0.6 to 0.6.
    const float hh = static_cast<float>(H) / W;
    // Unit space: x -1..1 across, y up.
    auto paint = [&](auto shape, Color color) {
        UiArt::Paint(*tex, [&](Vector2 px) { return shape(Vector2{px.x / half - 1.0f, (H / 2.0f - px.y) / half}) * half; },
                     color);
    };
    paint([&](Vector2 p) {
        return Sdf::Union(Sdf::Polygon(p, {{-0.95f, hh * 0.85f}, {-0.95f, -hh * 0.85f}, {-0.4f, 0}}),
                          Sdf::Polygon(p, {{0.95f, hh * 0.85f}, {0.4f, 0}, {0.95f, -hh * 0.85f}}));
    }, Color::Hex(0xFF4F8B));
    paint([](Vector2 p) { return Sdf::Circle(p, {0, 0}, 0.5f); }, Color::Hex(0xFF4F8B));
    paint([](Vector2 p) {
        float d = 1e9f;
        for (int i = -2; i <= 2; ++i)
            d = Sdf::Union(d, Sdf::Capsule(p, {i * 0.24f - 0.3f, -0.6f}, {i * 0.24f + 0.3f, 0.6f}, 0.06f));
        // Cuts the slanted stripes to a circle of 0.44 within the 0.5 body, which leaves a pink
        // rim around them.
        return Sdf::Intersect(d, Sdf::Circle(p, {0, 0}, 0.44f));
    }, Color::white());
    paint([](Vector2 p) { return Sdf::Capsule(p, {-0.22f, 0.2f}, {-0.05f, 0.32f}, 0.05f); }, Color::Hex(0xFFFFFF, 0.7f));
    return UiArt::FromTexture(tex, "candy");
}

} // namespace

void CandyArt::EnsureRegistered()
{
    static uint64_t registered = 0;
    UiArt::EnsureRegistered();
    const uint64_t gen = UiArt::Generation();
    if (gen == registered)
        return;
    registered = gen;
    UiArt::Register(CANDY, Candy);
}

} // namespace Quofen::Brevani
