#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/art/Sdf.h"
#include "engine/ui/art/UiArt.h"

using engine::Color;
using engine::Texture;
using engine::Vector2;
using namespace engine::ui;

namespace {

// The shared art skips squares of pixels it can tell are clear or covered;
// measuring every pixel (what Paint does) must give the same bytes, at sizes
// that are and are not multiples of the squares.
bool SamePixels(const Texture& a, const Texture& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.pixels(), b.pixels(), sizeof(uint32_t) * a.width() * a.height()) == 0;
}

TEST(UiArt, SkippingClearAndCoveredSquaresPaintsWhatEveryPixelWould) {
    for (int size : {5, 37, 64, 128, 203}) {
        const float k = size / 2.0f;
        for (int g = 0; g <= static_cast<int>(IconGlyph::Gift); ++g) {
            const auto glyph = static_cast<IconGlyph>(g);
            Texture want(size, size);
            UiArt::Paint(want, [&](Vector2 p) { return UiArt::IconDistance(glyph, {(p.x - k) / k, (k - p.y) / k}) * k; },
                         Color::white());
            EXPECT_TRUE(SamePixels(*UiArt::Icon(glyph, size)->texture, want)) << UiArt::IconName(glyph) << " at " << size;
        }
        const Vector2 half{k, k};
        Texture box(size, size), circle(size, size), ring(size, size);
        UiArt::Paint(box, [&](Vector2 p) { return Sdf::RoundBox(p, half, half, k * 0.3f); }, Color::white());
        UiArt::Paint(circle, [&](Vector2 p) { return Sdf::Circle(p, half, k - 0.5f); }, Color::white());
        UiArt::Paint(ring, [&](Vector2 p) { return Sdf::Ring(p, half, k - 2 - 0.5f, 2); }, Color::white());
        EXPECT_TRUE(SamePixels(*UiArt::RoundedRect(size, size, k * 0.3f, 0)->texture, box)) << size;
        EXPECT_TRUE(SamePixels(*UiArt::Circle(size)->texture, circle)) << size;
        EXPECT_TRUE(SamePixels(*UiArt::Ring(size, 4)->texture, ring)) << size;
    }
}

// Art is painted when something first reads or draws it, once, and
// painting it late is no change: its version is what it was when made.
TEST(UiArt, PaintedTexturesPaintOnFirstUseOnly) {
    int paints = 0;
    auto tex = Texture::Painted(6, 4, [&](Texture& t) {
        ++paints;
        t.SetPixel(1, 2, 10, 20, 30, 255);
    });
    const uint64_t version = tex->version();
    EXPECT_EQ(tex->width(), 6);
    EXPECT_EQ(tex->height(), 4);
    EXPECT_EQ(paints, 0);
    const uint32_t* px = std::as_const(*tex).pixels();
    EXPECT_EQ(paints, 1);
    const uint8_t* at = reinterpret_cast<const uint8_t*>(&px[2 * 6 + 1]);
    EXPECT_EQ(at[0], 10);
    EXPECT_EQ(at[3], 255);
    EXPECT_EQ(px[0], 0u);
    EXPECT_EQ(tex->version(), version);
    ASSERT_NE(tex->surface(), nullptr);
    tex->SetPixel(0, 0, 1, 1, 1, 1);
    EXPECT_EQ(paints, 1);
    EXPECT_GT(tex->version(), version);
}

// A screen's own art is first made as a sketch, for its size and borders,
// and painted when something reads its pixels: with the same bytes an eager
// painting gives, even when it paints from other art that is itself painted
// late (that art is never painted as a sketch).
TEST(UiArt, RegisteredArtIsPaintedWhenFirstUsedWithTheBytesOfAnEagerPainting) {
    int runs = 0;
    auto make = [&runs] {
        ++runs;
        auto base = engine::Resources::LoadSprite("Test/disc");  // painted late itself, and kept
        auto tex = std::make_shared<Texture>(24, 24);
        std::memcpy(tex->pixels(), std::as_const(*base->texture).pixels(), sizeof(uint32_t) * 24 * 24);
        UiArt::Paint(*tex, [](Vector2 p) { return Sdf::Circle(p, {6, 6}, 4); }, Color::Hex(0xFF4F8B));
        return UiArt::FromTexture(tex, "dot", 5);
    };
    auto disc = [] {
        auto tex = std::make_shared<Texture>(24, 24);
        UiArt::Paint(*tex, [](Vector2 p) { return Sdf::Circle(p, {12, 12}, 11); }, Color::white());
        return UiArt::FromTexture(tex, "disc");
    };
    UiArt::Register("Test/disc", disc);
    const auto late = UiArt::PaintedWhenDrawn(make);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(late->width, 24);
    EXPECT_EQ(late->borderLeft, 5);
    EXPECT_EQ(late->name, "dot");
    EXPECT_FALSE(late->texture->sketch());
    std::as_const(*late->texture).pixels();
    EXPECT_EQ(runs, 2);
    Texture eager(24, 24);
    std::memcpy(eager.pixels(), disc()->texture->pixels(), sizeof(uint32_t) * 24 * 24);
    UiArt::Paint(eager, [](Vector2 p) { return Sdf::Circle(p, {6, 6}, 4); }, Color::Hex(0xFF4F8B));
    EXPECT_TRUE(SamePixels(*late->texture, eager));
}

}  // namespace
