/*
 * Rasterises theme sprites on the CPU from distance formulas. A builder measures how far a pixel
 * centre lies from a shape's edge, Cover turns that distance into coverage, and Over blends the
 * colour into the pixel; Paint runs this over a new texture and wraps it in a sprite. Shapes are
 * laid out in pixels with y up, and layers blend in call order, so a later one lies on top. No
 * sprite is cached here: a second call with the same arguments paints a second texture.
 */
#include "gameplay/theme/ThemeSprites.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Quofen::Brevani {

namespace {

using engine::Sprite;
using engine::Texture;

struct Rgba {
    float r, g, b, a;
};

Rgba FromRgb(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Signed distance to a rounded rectangle centred at (cx, cy) with half sizes
// (hx, hy); negative inside.
float RoundedDistance(float px, float py, float cx, float cy, float hx, float hy, float radius) {
    // qx and qy measure how far the point lies beyond the inner rectangle that joins the centres
    // of the corner arcs. For a 54 x 96 shape with radius 6, the pixel at (0.5, 0.5) gives 5.5 and
    // 5.5, so the result is 7.78 - 6 = 1.78: outside, which rounds the corner off.
    const float qx = std::fabs(px - cx) - (hx - radius);
    const float qy = std::fabs(py - cy) - (hy - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Inside the inner rectangle the hypot term is 0, so the min term supplies the depth. The
    // centre of that 54 x 96 shape gives -21 - 6 = -27, its half width.
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Paints layer by layer: each layer is a colour and a coverage function.
std::shared_ptr<Sprite> Paint(int w, int h, const char* name,
                              const std::function<void(float, float, Rgba&)>& shade) {
    auto texture = std::make_shared<Texture>(w, h);
    texture->name = name;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixels start fully transparent and are sampled at their centres: in a 32-pixel-high
            // picture row 0 is shaded at y 31.5 and row 31 at y 0.5.
            Rgba c{0, 0, 0, 0};
            // Shapes are described with y up; texture rows run top down.
            shade(static_cast<float>(x) + 0.5f, static_cast<float>(h - y) - 0.5f, c);
            // Clamping comes before the narrowing cast, since a value above 255 would wrap. 0.5
            // becomes 128.
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(v, 0.0f, 1.0f))); };
            texture->SetPixel(x, y, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
    }
    texture->MarkDirty();
    auto sprite = Sprite::Whole(texture, 40);
    sprite->name = name;
    return sprite;
}

// Source-over of colour `src` with coverage into `dst` (straight alpha).
void Over(Rgba& dst, Rgba src, float cover) {
    const float a = src.a * std::clamp(cover, 0.0f, 1.0f);
    // Besides saving work, this keeps outA above zero for the division below.
    if (a <= 0.0f) return;
    const float outA = a + dst.a * (1.0f - a);
    // Each colour is weighted by its own alpha. Over a transparent pixel the source colour comes
    // through unchanged; half-covered white over opaque black gives 0.5 grey with alpha 1.
    const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
}

// A ramp one pixel wide centred on the edge: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

} // namespace

std::shared_ptr<Sprite> ThemeSprites::Rounded(int w, int h, float radius, std::uint32_t rgb, float alpha,
                                              const char* name) {
    const Rgba colour = FromRgb(rgb, alpha);
    const float hx = static_cast<float>(w) / 2, hy = static_cast<float>(h) / 2;
    return Paint(w, h, name, [&](float x, float y, Rgba& out) {
        Over(out, colour, Cover(RoundedDistance(x, y, hx, hy, hx, hy, radius)));
    });
}

std::shared_ptr<Sprite> ThemeSprites::Ring(int w, float thickness, std::uint32_t rgb, float alpha, const char* name) {
    const Rgba colour = FromRgb(rgb, alpha);
    // The outer radius stops half a pixel short of the border, so the soft edge fades out before
    // the texture ends.
    const float c = static_cast<float>(w) / 2, outer = c - 0.5f;
    return Paint(w, w, name, [&](float x, float y, Rgba& out) {
        const float d = std::hypot(x - c, y - c);
        // max keeps what is inside the outer circle and outside the inner one. With w 64 and
        // thickness 4 the band runs from 27.5 to 31.5, and its middle, 29.5, gives -2.
        Over(out, colour, Cover(std::max(d - outer, outer - thickness - d)));
    });
}

std::shared_ptr<Sprite> ThemeSprites::MusicNote(std::uint32_t rgb, const char* name) {
    const Rgba colour = FromRgb(rgb, 1);
    return Paint(24, 32, name, [&](float x, float y, Rgba& out) {
        // Head: an oval tilted a little, low on the left.
        const float dx = x - 8.5f, dy = y - 7.0f;
        // Rotates the offset by about 20 degrees (cosine 0.94, sine 0.34), so the ellipse below
        // can be measured along its own axes.
        const float rx = dx * 0.94f + dy * 0.34f, ry = -dx * 0.34f + dy * 0.94f;
        // Scaling by the short radius turns the ellipse ratio into approximate pixels. The edge
        // itself is exact; the ramp is a little wider along the long axis.
        const float head = (std::hypot(rx / 6.5f, ry / 4.6f) - 1.0f) * 4.6f;
        const float stem = RoundedDistance(x, y, 14.0f, 18.0f, 1.4f, 12.0f, 0.5f);
        // The flag's centre line drops 0.6 pixel for each pixel to the right, from y 26 at x 14 to
        // 22.4 at x 20.
        const float flag = RoundedDistance(x, y, 17.5f, 26.0f - (x - 14.0f) * 0.6f, 4.0f, 2.0f, 1.5f);
        // min joins the three shapes into one, so their overlaps are blended once.
        Over(out, colour, Cover(std::min({head, stem, flag})));
    });
}

std::shared_ptr<Sprite> ThemeSprites::Outlined(int w, int h, float radius, float border, std::uint32_t fill,
                                               std::uint32_t outline, const char* name) {
    const Rgba ring = FromRgb(outline, 1), inside = FromRgb(fill, 1);
    const float hx = static_cast<float>(w) / 2, hy = static_cast<float>(h) / 2;
    return Paint(w, h, name, [&](float x, float y, Rgba& out) {
        const float d = RoundedDistance(x, y, hx, hy, hx, hy, radius);
        Over(out, ring, Cover(d));
        // Adding the border moves the edge inwards: with border 3 the fill is solid from d = -3.5
        // down, and the outline painted before it shows around it.
        Over(out, inside, Cover(d + border));
    });
}

std::shared_ptr<Sprite> ThemeSprites::Cat(std::uint32_t fur, std::uint32_t ear, std::uint32_t eye, const char* name) {
    constexpr int S = 96;
    const Rgba furC = FromRgb(fur, 1), earC = FromRgb(ear, 1), eyeC = FromRgb(eye, 1),
               nose = FromRgb(0xFF7AB6, 1), white = FromRgb(0xFFFFFF, 1);
    return Paint(S, S, name, [&](float x, float y, Rgba& out) {
        // Ears: two triangles above the head, drawn as wedges.
        for (float side : {-1.0f, 1.0f}) {
            const float ex = 48 + side * 24, baseY = 60, tipY = 92;
            // t runs from 0 at the ear's base to 1 at its tip. Meanwhile the half width shrinks
            // from 16 to 0 and the centre leans outwards by 4, from x 72 to 76 on the right ear.
            const float t = (y - baseY) / (tipY - baseY);
            if (t >= 0 && t <= 1) {
                const float half = 16 * (1 - t);
                const float d = std::fabs(x - ex - side * 4 * t) - half;
                Over(out, furC, Cover(d));
                Over(out, earC, Cover(d + 5));
            }
        }
        // Head.
        Over(out, furC, Cover(std::hypot(x - 48, y - 44) - 38));
        // Eyes with a glint, nose, whisker dots.
        for (float side : {-1.0f, 1.0f}) {
            Over(out, eyeC, Cover(std::hypot(x - 48 - side * 15, y - 50) - 6.5f));
            // The glint is shifted by the same (2, 3) in both eyes and not mirrored, as if lit
            // from one side.
            Over(out, white, Cover(std::hypot(x - 46 - side * 15, y - 53) - 2));
        }
        Over(out, nose, Cover(RoundedDistance(x, y, 48, 38, 5, 3.5f, 3)));
        Over(out, eyeC, Cover(RoundedDistance(x, y, 48, 31, 8, 1.2f, 1.2f)));
    });
}

std::shared_ptr<Sprite> ThemeSprites::StarField(int w, int h, int count, std::uint32_t seed, const char* name) {
    struct Dot {
        float x, y, r, a;
    };
    std::vector<Dot> dots;
    // A xorshift state of 0 would stay 0, so seed 0 is replaced by 1.
    std::uint32_t state = seed ? seed : 1;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state % 10000) / 10000.0f;
    };
    // The braces fix the order of the next() calls as x, y, radius, alpha. Plain function
    // arguments would leave that order to the compiler, and one seed could then give different
    // skies.
    for (int i = 0; i < count; ++i)
        dots.push_back({next() * static_cast<float>(w), next() * static_cast<float>(h), 0.6f + next() * 1.4f,
                        0.35f + next() * 0.65f});
    const Rgba white = FromRgb(0xFFFFFF, 1);
    return Paint(w, h, name, [&](float x, float y, Rgba& out) {
        for (const Dot& d : dots) {
            // Radii stay below 2 and the soft edge adds half a pixel, so this cheap cut at 4 drops
            // no visible part of a dot.
            if (std::fabs(x - d.x) > 4 || std::fabs(y - d.y) > 4) continue;
            Over(out, {white.r, white.g, white.b, d.a}, Cover(std::hypot(x - d.x, y - d.y) - d.r));
        }
    });
}

} // namespace Quofen::Brevani
