#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
uint8_t Red(uint32_t rgba) { return static_cast<uint8_t>(rgba & 0xFF); }
uint8_t Green(uint32_t rgba) { return static_cast<uint8_t>((rgba >> 8) & 0xFF); }
}  // namespace

TEST(Render, WorldSpritesDrawInSortingOrderAtTheirCameraPosition) {
    engine::testing::Harness h{{.width = 100, .height = 200}};
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 10;  // 10 px per unit
    cam->backgroundColor = Color::black();
    auto* below = GameObject::Create("green")->AddComponent<SpriteRenderer>();
    below->color = Color(0, 1, 0);
    below->size = {4, 4};
    below->sortingOrder = 0;
    auto* above = GameObject::Create("red")->AddComponent<SpriteRenderer>();
    above->color = Color(1, 0, 0);
    above->size = {2, 2};
    above->sortingOrder = 1;
    above->transform()->localPosition = {1, 0, 0};
    h.Step();
    // Screen centre (50,100). Red covers x 50..70, y 90..110; green x 30..70.
    EXPECT_EQ(Red(h.PixelAt(60, 100)), 255);
    EXPECT_EQ(Green(h.PixelAt(35, 100)), 255);
    EXPECT_EQ(Red(h.PixelAt(5, 5)), 0);
}

TEST(Render, ZeroSizedScreenStillRuns) {
    engine::testing::Harness h{{.width = 0, .height = 0}};
    GameObject::Create("cam")->AddComponent<Camera>();
    GameObject::Create("s")->AddComponent<SpriteRenderer>();
    h.Step(3);
    SUCCEED();
}

TEST(Render, SlicedSpritesKeepTheirCornersOnATallRectangle) {
    engine::testing::Harness h{{.width = 100, .height = 200}};
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 10;  // 10 px per unit
    // A 10x10 texture: a red 3-pixel border ring around a green middle.
    auto tex = std::make_shared<Texture>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            bool edge = x < 3 || y < 3 || x >= 7 || y >= 7;
            tex->SetPixel(x, y, edge ? 255 : 0, edge ? 0 : 255, 0, 255);
        }
    tex->linearFilter = false;
    auto sprite = Sprite::Whole(tex, 10);  // 1 unit = 10 texture px = 10 screen px
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 3;
    auto* sr = GameObject::Create("tile")->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->size = {4, 16};  // 40 x 160 px centred at (50, 100)
    h.Step();
    // The border stays 3 px wide: x 30..32 red, x 33 green, at mid height.
    EXPECT_EQ(Red(h.PixelAt(31, 100)), 255);
    EXPECT_EQ(Green(h.PixelAt(34, 100)), 255);
    // Near the top edge (y 180 is the rectangle's top), 3 px of red.
    EXPECT_EQ(Red(h.PixelAt(50, 178)), 255);
    EXPECT_EQ(Green(h.PixelAt(50, 175)), 255);
}

// A frame's clear is left out only under an opaque copy of the whole target.
// Each case draws a frame in blue, then one that clears to red beneath a
// green copy, and reads a pixel the copy must not have hidden.
TEST(Render, TheClearStaysWhereverTheBackgroundCopyLeavesAPixelShowing) {
    constexpr int W = 40, H = 30;
    struct Case {
        const char* name;
        Rect dst;
        float alpha;
        std::optional<Rect> clip;
        int x, y;  // the pixel read, rows from the top
        uint8_t red, green;
    };
    const Case cases[] = {
        {"covers all", {0, 0, W, H}, 1, std::nullopt, 5, 5, 0, 255},
        {"one column short", {0, 0, W - 1, H}, 1, std::nullopt, W - 1, 5, 255, 0},
        {"translucent", {0, 0, W, H}, 0.5f, std::nullopt, 5, 5, 127, 128},
        {"clipped to the right half", {0, 0, W, H}, 1, Rect{W / 2, 0, W / 2, H}, 5, 5, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        ASSERT_NE(sdl, nullptr);
        {
            Renderer renderer(sdl);
            // Smoothed and stretched, so from its second frame the copy is a
            // kept, opaque image of its own.
            Texture art(2, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) art.SetPixel(x, y, 0, 255, 0, 255);
            art.linearFilter = true;
            auto frame = [&](Color clear) {
                renderer.BeginFrame();
                renderer.Clear(clear);
                renderer.SetClip(c.clip);
                renderer.DrawTexture(art, {0, 0, 2, 2}, c.dst, Color(1, 1, 1, c.alpha));
                renderer.SetClip(std::nullopt);
                renderer.EndFrame();
            };
            frame(Color(0, 0, 1));
            frame(Color(1, 0, 0));
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            ASSERT_TRUE(renderer.ReadPixels(pixels, w, h));
            const uint32_t px = pixels[static_cast<size_t>(c.y) * w + c.x];
            EXPECT_NEAR(Red(px), c.red, 2);
            EXPECT_NEAR(Green(px), c.green, 2);
            EXPECT_EQ(static_cast<uint8_t>((px >> 16) & 0xFF), 0) << "the blue of the frame before shows through";
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
}
