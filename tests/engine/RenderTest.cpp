#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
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
