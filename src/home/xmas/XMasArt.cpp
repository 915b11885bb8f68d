/*
 * Paints the event's sprites by layering signed distance shapes, negative inside, on small
 * canvases. EnsureRegistered ties each painter to a path in UiArt, using the same egg path helpers
 * that callers can use to look a sprite up. The registration is tied to UiArt's generation number,
 * so repeated calls cost little and a new generation registers everything again. Within a painter
 * the order of Paint calls matters, because later layers cover earlier ones.
 */
#include "home/xmas/XMasArt.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/art/Sdf.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"
#include "gameplay/ui/CandyArt.h"
#include "home/art/ArtCanvas.h"
#include "home/xmas/ClawMachine.h"

namespace Quofen::Tessiro {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Sdf;
using engine::ui::UiArt;
using Art::ArtCanvas;

// The five egg colours, in the claw machine's order.
constexpr uint32_t EGG_RGB[5] = {0x2E9E5B, 0xFF7AB6, 0xE23D3D, 0x8A4FFF, 0xFFC83D};

// An egg: narrower at the top; distances roughly in unit space.
float Egg(Vector2 p)
{
    // The half-width shrinks as y grows: about 0.81 at the bottom (y = -0.92), 0.70 in the middle
    // and 0.59 at the top.
    const float b = 0.92f;
    const float a = 0.70f * (1.0f - 0.16f * p.y / b);
    // The root is 1 on the outline, so subtracting 1 gives the sign and 0.70 scales it back to a
    // length. At y = 0 it is exact: x = 0.8 gives 0.1. Above the tip it reads short: y = 1.02
    // gives about 0.08 instead of 0.1.
    return (std::sqrt((p.x / a) * (p.x / a) + (p.y / b) * (p.y / b)) - 1.0f) * 0.70f;
}

// The zigzag where the egg breaks: positive above it.
float Crack(Vector2 p)
{
    const float tooth = 0.16f;
    // Adding 2 keeps the argument positive for x above -2; fmod keeps the sign of its input, so a
    // negative one would break the wave. One tooth is 0.32 wide. At x = 0 the phase is 0.5, so the
    // crack lies at 0.08 + 0.05 = 0.13; over a whole tooth it swings between 0.08 and 0.18.
    const float phase = std::fmod(p.x + 2.0f, 2 * tooth) / tooth;  // 0..2
    const float zig = phase < 1 ? phase : 2 - phase;
    return p.y - (0.08f + 0.1f * zig);
}

// 0 whole, 1 top half, 2 bottom half.
std::shared_ptr<engine::Sprite> EggSprite(int colour, int part, const std::string& name)
{
    ArtCanvas c(160, 192);
    const Color body = Color::Hex(EGG_RGB[colour]);
    // The top half keeps the points where Crack is positive, hence the minus sign; the bottom half
    // keeps the rest. Both halves use the same line, so their broken edges match. Every layer has
    // to go through this clip, or it would show on the wrong half.
    auto clip = [part](float d, Vector2 p) {
        if (part == 1)
            return Sdf::Intersect(d, -Crack(p));
        if (part == 2)
            return Sdf::Intersect(d, Crack(p));
        return d;
    };
    const float s = 0.95f;  // the egg fills the canvas height
    // Dividing the point by s and multiplying the result by s shrinks the egg to 95% while its
    // distances keep their scale.
    auto egg = [s](Vector2 p) { return Egg({p.x / s, p.y / s}) * s; };
    c.Paint([&](Vector2 p) { return clip(egg(p), p); }, engine::ui::UiStyle::Darker(body, 0.25f));
    // Adding 0.05 shrinks the shape and the shift in y raises it, so the darker layer below stays
    // visible as a rim that is thicker at the bottom.
    c.Paint([&](Vector2 p) { return clip(egg({p.x, p.y - 0.035f}) + 0.05f, p); }, body);
    // Spots and a shine.
    const Vector2 spots[] = {{-0.28f, 0.35f}, {0.3f, -0.05f}, {-0.18f, -0.5f}, {0.2f, 0.7f}};
    // Each spot is cut to the egg as well; the one at (0.2, 0.7) would otherwise poke past the
    // outline at its upper right.
    for (const Vector2& spot : spots)
        c.Paint([&](Vector2 p) { return clip(Sdf::Intersect(Sdf::Circle(p, spot, 0.11f), egg(p)), p); },
                Color::Hex(0xFFFFFF, 0.85f));
    c.Paint([&](Vector2 p) { return clip(Sdf::Capsule(p, {-0.38f, 0.15f}, {-0.3f, 0.5f}, 0.05f), p); },
            Color::Hex(0xFFFFFF, 0.6f));
    return c.Sprite(name);
}

std::shared_ptr<engine::Sprite> Claw()
{
    ArtCanvas c(160, 320);
    const Color metal = Color::Hex(0xC9D1D9);
    const Color dark = Color::Hex(0x6B6D8A);
    // The rod from the rail, the hub and two prongs.
    c.Paint([](Vector2 p) { return Sdf::RoundBox(p, {0, 1.1f}, {0.09f, 0.9f}, 0.04f); }, dark);
    // The hub reaches up to y = 0.21 and the rod ends at 0.2, so the two just overlap. Moving one
    // without the other opens a gap.
    c.Paint([](Vector2 p) { return Sdf::RoundBox(p, {0, 0.05f}, {0.42f, 0.16f}, 0.08f); }, metal);
    c.Paint([](Vector2 p) {
        // Each prong is two capsules sharing the elbow at x = -0.72 or 0.72, y = -0.7, so the bend
        // stays closed. The right prong mirrors the left.
        return Sdf::Union(Sdf::Union(Sdf::Capsule(p, {-0.3f, -0.05f}, {-0.72f, -0.7f}, 0.08f),
                                     Sdf::Capsule(p, {-0.72f, -0.7f}, {-0.4f, -1.3f}, 0.08f)),
                          Sdf::Union(Sdf::Capsule(p, {0.3f, -0.05f}, {0.72f, -0.7f}, 0.08f),
                                     Sdf::Capsule(p, {0.72f, -0.7f}, {0.4f, -1.3f}, 0.08f)));
    }, metal);
    c.Paint([](Vector2 p) { return Sdf::Circle(p, {0, 0.05f}, 0.09f); }, Color::Hex(0xE23D3D));
    return c.Sprite("claw");
}

std::shared_ptr<engine::Sprite> Pointer()
{
    ArtCanvas c(96, 128);
    c.Paint([](Vector2 p) {
        // The shaft ends at y = 0, below the head's upper edge at 0.05, so the union has no seam.
        // The tip points down.
        return Sdf::Union(Sdf::RoundBox(p, {0, 0.55f}, {0.26f, 0.55f}, 0.12f),
                          Sdf::Polygon(p, {{-0.8f, 0.05f}, {0.8f, 0.05f}, {0, -1.2f}}));
    }, Color::Hex(0xFFC83D));
    c.Paint([](Vector2 p) { return Sdf::RoundBox(p, {0, 0.6f}, {0.1f, 0.4f}, 0.08f); }, Color::Hex(0xFFFFFF, 0.5f));
    return c.Sprite("pointer");
}

std::shared_ptr<engine::Sprite> Sparkle()
{
    ArtCanvas c(64, 64);
    c.Paint([](Vector2 p) {
        // A four-pointed star: tips at distance 1 alternate with inner corners at 0.22 on both
        // axes. A larger inner value makes it fatter.
        return Sdf::Polygon(p, {{0, 1}, {0.22f, 0.22f}, {1, 0}, {0.22f, -0.22f}, {0, -1}, {-0.22f, -0.22f}, {-1, 0},
                                {-0.22f, 0.22f}});
    }, Color::white());
    return c.Sprite("sparkle");
}

// A rounded panel with a vertical gradient and a band of snow at the top.
std::shared_ptr<engine::Sprite> Background(Color top, Color bottom, const std::string& name)
{
    const int size = 256;
    ArtCanvas c(size, size);
    constexpr int BANDS = 24;
    for (int i = 0; i < BANDS; ++i) {
        // Dividing by BANDS - 1 makes the first strip exactly the top colour and the last exactly
        // the bottom one. Strip 12, for example, has t = 12/23, about 0.52, and covers y from 0
        // down to about -0.083.
        const float t = static_cast<float>(i) / (BANDS - 1);
        const Color col{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                        1};
        const float y0 = 1 - 2.0f * i / BANDS, y1 = 1 - 2.0f * (i + 1) / BANDS;
        c.Paint([&](Vector2 p) {
            // The strip is widened by 0.01 at both edges so that neighbours overlap and no thin
            // line shows between them. The rounded box then trims the strips at the panel's
            // corners.
            return Sdf::Intersect(Sdf::RoundBox(p, {0, 0}, {1, 1}, 0.3f),
                                  std::max(p.y - y0 - 0.01f, y1 - p.y - 0.01f));
        }, col);
    }
    return c.Sprite(name, 80);
}

} // namespace

std::string XMasArt::EggPath(const std::string& colour) { return "XMas/egg_" + colour; }
std::string XMasArt::EggTopPath(const std::string& colour) { return "XMas/egg_top_" + colour; }
std::string XMasArt::EggBottomPath(const std::string& colour) { return "XMas/egg_bottom_" + colour; }

void XMasArt::EnsureRegistered()
{
    static uint64_t registered = 0;
    UiArt::EnsureRegistered();
    // Read after UiArt's own registration, so the number compared and stored is the one that call
    // leaves behind.
    const uint64_t gen = UiArt::Generation();
    if (gen == registered)
        return;
    registered = gen;
    for (int i = 0; i < 5; ++i) {
        // The index picks the name here and the RGB value in EGG_RGB, so both lists must keep the
        // same order and length.
        const std::string colour = ClawMachine::EGG_COLORS[static_cast<size_t>(i)];
        // The painters outlive this loop pass, so they hold copies of the index and the colour
        // name rather than references.
        UiArt::Register(EggPath(colour), [i, colour] { return EggSprite(i, 0, "egg_" + colour); });
        UiArt::Register(EggTopPath(colour), [i, colour] { return EggSprite(i, 1, "egg_top_" + colour); });
        UiArt::Register(EggBottomPath(colour), [i, colour] { return EggSprite(i, 2, "egg_bottom_" + colour); });
    }
    Brevani::CandyArt::EnsureRegistered();
    UiArt::Register(CLAW, Claw);
    UiArt::Register(POINTER, Pointer);
    UiArt::Register(SPARKLE, Sparkle);
    UiArt::Register(BG_NORMAL, [] { return Background(Color::Hex(0x1F6F4A), Color::Hex(0x0E3B2E), "bg_normal"); });
    UiArt::Register(BG_MORE_CANDY, [] { return Background(Color::Hex(0xFF7AB6), Color::Hex(0x8A4FFF), "bg_more_candy"); });
}

} // namespace Quofen::Tessiro
