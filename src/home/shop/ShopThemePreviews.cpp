/*
 * Paints the theme shop's preview pictures in software, pixel by pixel, into a fresh texture.
 * RegisterSprites hands the resource system a painting callback for each catalogue theme with a
 * built-in look, and Paint composes a still scene from that theme's colours and sprites. Canvas
 * does the pixel work: Fill and Draw both end in Over, which clips and blends, so shapes may hang
 * over the picture's edge. Later layers cover earlier ones, so the order of calls in Paint is the
 * stacking order.
 */
#include "home/shop/ShopThemePreviews.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "gameplay/theme/ThemeBackgrounds.h"
#include "gameplay/theme/ThemeSprites.h"
#include "gameplay/theme/ThemesInGameDataModel.h"
#include "gameplay/theme/ThemesInGameDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Quofen::Tessiro::UI {

namespace {

using Brevani::ThemeBackgrounds;
using Brevani::ThemesInGameDataModel;
using Brevani::ThemeSprites;

// Holds the texture by reference, so it must not outlive it. A pixel is four bytes, red, green,
// blue and alpha, with the colour not multiplied by alpha.
struct Canvas {
    engine::Texture& texture;
    // Does no bounds check of its own: Over tests the coordinates before it asks for the address.
    std::uint8_t* Pixel(int x, int y) {
        return reinterpret_cast<std::uint8_t*>(texture.pixels()) + (static_cast<std::size_t>(y) * texture.width() + x) * 4;
    }
    // Source-over of a straight-alpha colour.
    void Over(int x, int y, float r, float g, float b, float a) {
        if (a <= 0 || x < 0 || y < 0 || x >= texture.width() || y >= texture.height()) return;
        std::uint8_t* p = Pixel(x, y);
        // A source alpha of zero has already returned, so outA is above zero when mix divides by
        // it. Half-transparent white over opaque black gives outA 1 and a channel of 128; over a
        // clear pixel the source colour stays as it is and outA is 0.5.
        const float da = p[3] / 255.0f, outA = a + da * (1 - a);
        const auto mix = [&](float s, std::uint8_t d) {
            return static_cast<std::uint8_t>(std::lround(255.0f * (s * a + d / 255.0f * da * (1 - a)) / outA));
        };
        p[0] = mix(r, p[0]);
        p[1] = mix(g, p[1]);
        p[2] = mix(b, p[2]);
        p[3] = static_cast<std::uint8_t>(std::lround(255.0f * outA));
    }
    // The colour is packed as 0xRRGGBB, and the box excludes its right and bottom edges.
    void Fill(int x0, int y0, int w, int h, std::uint32_t rgb, float alpha) {
        const float r = ((rgb >> 16) & 0xFF) / 255.0f, g = ((rgb >> 8) & 0xFF) / 255.0f, b = (rgb & 0xFF) / 255.0f;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Over(x, y, r, g, b, alpha);
    }
    // The whole sprite stretched over the box (top-left x0, y0), sampled
    // bilinearly so enlarged tiles keep their soft edges.
    void Draw(const std::shared_ptr<engine::Sprite>& sprite, int x0, int y0, int w, int h) {
        if (!sprite || !sprite->texture || w <= 0 || h <= 0) return;
        engine::Texture& src = *sprite->texture;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(src.pixels());
        const int sw = src.width(), sh = src.height();
        // The filter reaches one texel past each border, so coordinates are clamped and the edge
        // texels repeat.
        const auto at = [&](int x, int y, int c) {
            x = std::clamp(x, 0, sw - 1);
            y = std::clamp(y, 0, sh - 1);
            return bytes[(static_cast<std::size_t>(y) * sw + x) * 4 + c] / 255.0f;
        };
        for (int y = 0; y < h; ++y) {
            // Maps pixel centres to texel centres. Stretching 42 texels over 84 pixels puts pixel
            // 0 at 0.5 * 42 / 84 - 0.5 = -0.25.
            const float sy = (static_cast<float>(y) + 0.5f) * static_cast<float>(sh) / static_cast<float>(h) - 0.5f;
            // Must be floor, not a plain cast: -0.25 has to give texel -1 and fraction 0.75, where
            // truncation would give 0 and a negative weight.
            const int iy = static_cast<int>(std::floor(sy));
            const float fy = sy - static_cast<float>(iy);
            for (int x = 0; x < w; ++x) {
                const float sx = (static_cast<float>(x) + 0.5f) * static_cast<float>(sw) / static_cast<float>(w) - 0.5f;
                const int ix = static_cast<int>(std::floor(sx));
                const float fx = sx - static_cast<float>(ix);
                float rgba[4] = {0, 0, 0, 0};
                // Premultiplied while filtering, so a clear texel adds no colour.
                for (int k = 0; k < 4; ++k) {
                    // Bit 0 of k picks the left or right texel and bit 1 the upper or lower one;
                    // the four weights add up to 1.
                    const int tx = ix + (k & 1), ty = iy + (k >> 1);
                    const float weight = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                    const float a = at(tx, ty, 3) * weight;
                    rgba[0] += at(tx, ty, 0) * a;
                    rgba[1] += at(tx, ty, 1) * a;
                    rgba[2] += at(tx, ty, 2) * a;
                    rgba[3] += a;
                }
                // Over expects plain colour, so the alpha weighting is divided out again; the test
                // keeps that division from being by zero.
                if (rgba[3] > 0) Over(x0 + x, y0 + y, rgba[0] / rgba[3], rgba[1] / rgba[3], rgba[2] / rgba[3], rgba[3]);
            }
        }
    }
};

// One lane's width in the picture, and a tile one chart row high, as in play.
constexpr int LANE = ShopThemePreviews::WIDTH / 4;
constexpr int TILE_W = LANE - 6;
// With a width of 360 a lane is 90 and a tile 84 by 160, so four rows fill the height of 640.
constexpr int TILE_H = LANE * 16 / 9;

} // namespace

std::shared_ptr<engine::Sprite> ShopThemePreviews::Paint(int id) {
    const ThemeBackgrounds::Look* look = ThemeBackgrounds::FindLook(id);
    const auto& catalogue = ThemesInGameDatabase::Instance();
    const auto theme = ThemesInGameDataModel::Load(catalogue.GetThemesDataPath(id));
    if (!look || !theme) return nullptr;
    auto texture = std::make_shared<engine::Texture>(WIDTH, HEIGHT);
    texture->name = "ThemePreview";
    Canvas canvas{*texture};
    canvas.Fill(0, 0, WIDTH, HEIGHT, look->ground, 1);
    if (look->stars) canvas.Draw(ThemeSprites::StarField(WIDTH, HEIGHT, 70, 7, "Stars"), 0, 0, WIDTH, HEIGHT);
    // Two-pixel lines straddling the lane borders: the first covers columns 89 and 90.
    for (int c = 1; c < 4; ++c) canvas.Fill(c * LANE - 1, 0, 2, HEIGHT, look->columnLine, look->lineAlpha);

    // Centres the tile in its lane, 3 pixels in from either side, so column 1 starts at x 93.
    const auto tileAt = [&](const std::shared_ptr<engine::Sprite>& sprite, int column, int top, int rows) {
        canvas.Draw(sprite, column * LANE + (LANE - TILE_W) / 2, top, TILE_W, TILE_H * rows);
    };
    // A pressed tile low on the board, fresh ones above it, and a long tile
    // with its hold trail.
    tileAt(theme->NoteNormal, 1, -TILE_H / 3, 1);
    tileAt(theme->NoteNormal, 3, TILE_H * 2 / 3, 1);
    tileAt(theme->NoteNormalTapped, 0, TILE_H * 5 / 3, 1);
    tileAt(theme->NoteLong, 2, TILE_H * 3 / 2, 2);
    // The long tile spans y 240 to 560. The trail runs down its middle from 264 to 536, and the
    // head, drawn after it, covers the trail's lower end from 508 to 536.
    const int trailX = 2 * LANE + LANE / 2;
    canvas.Draw(theme->TailLong, trailX - 3, TILE_H * 3 / 2 + 24, 6, TILE_H * 2 - 48);
    canvas.Draw(theme->HeadLong, trailX - 14, TILE_H * 7 / 2 - 52, 28, 28);
    tileAt(theme->NoteNormal, 1, TILE_H * 5 / 2, 1);

    // The cat band along the bottom edge.
    constexpr int CAT = 64;
    for (int c = 0; c < 4; ++c)
        canvas.Draw(ThemeSprites::Cat(look->catFur[c], look->catEar, look->catEye, "Cat"), c * LANE + (LANE - CAT) / 2,
                    HEIGHT - CAT - 8, CAT, CAT);
    texture->MarkDirty();
    auto sprite = engine::Sprite::Whole(texture);
    sprite->name = "ThemePreview";
    return sprite;
}

void ShopThemePreviews::RegisterSprites() {
    for (const auto& config : ThemesInGameDatabase::Instance().ListThemes) {
        const int id = config.ID;
        if (!ThemeBackgrounds::FindLook(id)) continue;
        // The id is captured by value, so the callback does not depend on the loop's config.
        engine::Resources::RegisterSprite(ThemesInGameDatabase::GetThemesPreviewPath(id), [id] { return Paint(id); });
    }
}

} // namespace Quofen::Tessiro::UI
