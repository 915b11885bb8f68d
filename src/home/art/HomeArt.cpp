/*
 * Draws the home theme's decorations from signed-distance shapes and registers the drawers under
 * the paths that screens ask for. Each drawer builds its own canvas, paints from back to front and
 * returns a named sprite. The profile pictures are registered here too, but their paths come from
 * the catalogue and their drawing from ProfileArt. EnsureRegistered can be called repeatedly, as
 * it does its work once per generation of the art registry.
 */
#include "home/art/HomeArt.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/art/Sdf.h"
#include "engine/ui/art/UiArt.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "home/art/ArtCanvas.h"
#include "home/art/ProfileArt.h"

namespace Quofen::Tessiro {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Sdf;
using engine::ui::UiArt;
using Art::ArtCanvas;
using Art::Box;
using Art::StarPoints;

// ---------------------------------------------------------------- theme pieces

std::shared_ptr<engine::Sprite> CounterBar(bool xmas) {
    ArtCanvas c(256, 96);
    // Half of 96 over half of 256, so 0.375; used as the corner radius too, it turns the bar's
    // ends into half circles.
    const float hh = c.HalfHeight();
    const Color body = xmas ? Color::Hex(0xB8282E) : Color::Hex(0x2B2E52);
    c.Paint([&](Vector2 p) { return Sdf::RoundBox(p, {0, 0}, {1, hh}, hh); }, body);
    // A point is inside where the distance is negative, so the negated term keeps what lies above
    // y = 0.0375: a faint sheen on the upper part.
    c.Paint([&](Vector2 p) { return Sdf::Intersect(Sdf::RoundBox(p, {0, 0}, {1, hh}, hh), -(p.y - hh * 0.1f)); },
            Color::Hex(0xFFFFFF, 0.10f));
    if (xmas) {
        // A cap of snow along the top edge, dripping in round lumps.
        c.Paint([&](Vector2 p) {
            float d = Sdf::Intersect(Sdf::RoundBox(p, {0, 0}, {1, hh}, hh), -(p.y - hh * 0.55f));
            // Six lumps from x = -0.78 to 0.77, their radii alternating between 0.075 and 0.105,
            // hang below the cap's straight edge.
            for (int i = 0; i < 6; ++i) d = Sdf::Union(d, Sdf::Circle(p, {-0.78f + i * 0.31f, hh * 0.5f}, 0.075f + (i % 2) * 0.03f));
            // Clipped to the bar again, since the end lumps would otherwise show outside its
            // rounded ends.
            return Sdf::Intersect(d, Sdf::RoundBox(p, {0, 0}, {1, hh}, hh));
        }, Color::white());
    }
    return c.Sprite(xmas ? "coin_bar_xmas" : "coin_bar_default", 44);
}

std::shared_ptr<engine::Sprite> NavLong(bool xmas) {
    ArtCanvas c(512, 48);
    // Only 0.09375 here, so the shapes below are placed down from the top edge.
    const float hh = c.HalfHeight();
    if (!xmas) {
        c.Paint([&](Vector2 p) { return Box(p, {0, hh - 0.012f}, {1, 0.012f}); }, Color::Hex(0xFF4F8B, 0.9f));
        // A fainter band just under the bright line, overlapping it slightly so that no gap shows.
        c.Paint([&](Vector2 p) { return Box(p, {0, hh - 0.05f}, {1, 0.03f}); }, Color::Hex(0xFF4F8B, 0.18f));
    } else {
        c.Paint([&](Vector2 p) {
            float d = Box(p, {0, hh - 0.03f}, {1, 0.03f});
            // Sixteen drips from x = -0.97 to about 0.97, with radii of 0.028, 0.038 and 0.048 in
            // turn.
            for (int i = 0; i < 16; ++i)
                d = Sdf::Union(d, Sdf::Circle(p, {-0.97f + i * 0.129f, hh - 0.05f}, 0.028f + (i % 3) * 0.01f));
            return d;
        }, Color::white());
    }
    return c.Sprite(xmas ? "nav_long_xmas" : "nav_long_default");
}

std::shared_ptr<engine::Sprite> NavShort(bool xmas) {
    ArtCanvas c(128, 128);
    if (!xmas) {
        c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0}, 0.55f, 0.24f)); }, Color::Hex(0xFFC83D));
    } else {
        // Holly: two leaves and three berries.
        c.Paint([](Vector2 p) {
            return Sdf::Union(Sdf::Capsule(p, {-0.7f, -0.1f}, {-0.1f, 0.1f}, 0.2f),
                              Sdf::Capsule(p, {0.7f, -0.1f}, {0.1f, 0.1f}, 0.2f));
        }, Color::Hex(0x2E9E5B));
        c.Paint([](Vector2 p) {
            return Sdf::Union(Sdf::Circle(p, {0, 0.22f}, 0.17f),
                              Sdf::Union(Sdf::Circle(p, {-0.2f, -0.02f}, 0.17f), Sdf::Circle(p, {0.2f, -0.02f}, 0.17f)));
        }, Color::Hex(0xE23D3D));
    }
    return c.Sprite(xmas ? "nav_short_xmas" : "nav_short_default");
}

std::shared_ptr<engine::Sprite> Snowflake() {
    ArtCanvas c(64, 64);
    c.Paint([](Vector2 p) {
        float d = Sdf::Circle(p, {0, 0}, 0.22f);
        // Six arms 60 degrees apart; with its rounded tip an arm reaches 0.85 + 0.09 = 0.94,
        // inside the canvas.
        for (int i = 0; i < 6; ++i) {
            const float a = i * engine::Mathf::PI / 3;
            d = Sdf::Union(d, Sdf::Capsule(p, {0, 0}, {0.85f * std::cos(a), 0.85f * std::sin(a)}, 0.09f));
        }
        return d;
    }, Color::white());
    return c.Sprite("snowflake");
}

std::shared_ptr<engine::Sprite> XMasTree() {
    // Taller than wide, so y runs to 1.25 both ways and the star's tip at 1.18 still fits.
    ArtCanvas c(256, 320);
    c.Paint([](Vector2 p) { return Box(p, {0, -1.05f}, {0.12f, 0.14f}); }, Color::Hex(0x7A4A2A));
    c.Paint([](Vector2 p) {
        float d = Sdf::Polygon(p, {{-0.95f, -0.9f}, {0.95f, -0.9f}, {0, -0.1f}});
        // Each tier's base lies below the tip of the one under it (-0.35 against -0.1), which
        // joins the three into one outline.
        d = Sdf::Union(d, Sdf::Polygon(p, {{-0.75f, -0.35f}, {0.75f, -0.35f}, {0, 0.4f}}));
        d = Sdf::Union(d, Sdf::Polygon(p, {{-0.55f, 0.15f}, {0.55f, 0.15f}, {0, 0.9f}}));
        return d;
    }, Color::Hex(0x2E9E5B));
    const Vector2 balls[] = {{-0.4f, -0.65f}, {0.35f, -0.55f}, {-0.1f, -0.1f}, {0.3f, 0.25f}, {-0.25f, 0.45f}};
    for (size_t i = 0; i < std::size(balls); ++i)
        c.Paint([&](Vector2 p) { return Sdf::Circle(p, balls[i], 0.08f); },
                i % 2 ? Color::Hex(0xFFC83D) : Color::Hex(0xE23D3D));
    c.Paint([](Vector2 p) { return Sdf::Polygon(p, StarPoints({0, 0.98f}, 0.2f, 0.09f)); }, Color::Hex(0xFFC83D));
    return c.Sprite("xmas_tree");
}

}  // namespace

void HomeArt::EnsureRegistered() {
    static uint64_t registered = 0;
    UiArt::EnsureRegistered();
    // Read after the shared art has registered, so the value compared is the one in force once
    // that call is done.
    const uint64_t gen = UiArt::Generation();
    if (gen == registered) return;
    // Remembered so that later calls in the same generation return at once; a new generation
    // registers everything again.
    registered = gen;
    UiArt::Register(COIN_BAR_DEFAULT, [] { return CounterBar(false); });
    UiArt::Register(COIN_BAR_XMAS, [] { return CounterBar(true); });
    UiArt::Register(NAV_LONG_DEFAULT, [] { return NavLong(false); });
    UiArt::Register(NAV_LONG_XMAS, [] { return NavLong(true); });
    UiArt::Register(NAV_SHORT_DEFAULT, [] { return NavShort(false); });
    UiArt::Register(NAV_SHORT_XMAS, [] { return NavShort(true); });
    UiArt::Register(SNOWFLAKE, Snowflake);
    UiArt::Register(XMAS_TREE, XMasTree);
    // The pictures the profile catalogue names, each drawn after its item's id.
    const auto& catalogue = UserProfileDatabase::Instance();
    for (const auto& item : catalogue.ListAvatar) {
        const int32_t id = item.ID;
        // The id is captured by value, so the drawer does not depend on the loop's item.
        UiArt::Register(item.TextureActive, [id] { return Art::ProfileArt::Avatar(id, false); });
        UiArt::Register(item.TextureLocked, [id] { return Art::ProfileArt::Avatar(id, true); });
    }
    for (const auto& item : catalogue.ListFrame) {
        const int32_t id = item.ID;
        UiArt::Register(item.TextureActive, [id] { return Art::ProfileArt::Frame(id, false); });
        UiArt::Register(item.TextureLocked, [id] { return Art::ProfileArt::Frame(id, true); });
    }
    for (const std::string& flag : catalogue.ListFlag)
        UiArt::Register(std::string(FLAG_FOLDER) + flag, [flag] { return Art::ProfileArt::Flag(flag); });
}

}  // namespace Quofen::Tessiro
