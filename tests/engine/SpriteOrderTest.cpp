// The draw order of world sprites is kept from frame to frame and sorted
// again when it must be: a sprite added, removed, hidden, or given another
// order or depth shows at once where it now belongs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

uint32_t Rgb(uint32_t rgba) { return rgba & 0xFFFFFFu; }
constexpr uint32_t RED = 0x0000FFu, GREEN = 0x00FF00u, BLUE = 0xFF0000u;

TEST(SpriteOrder, ChangesOfTheSetOrderOrDepthShowInTheNextFrame) {
    engine::testing::Harness h{{.width = 100, .height = 100}};
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::black();
    auto square = [](const char* name, Color color) {
        auto* s = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        s->color = color;
        s->size = {4, 4};
        return s;
    };
    SpriteRenderer* red = square("red", Color(1, 0, 0));
    SpriteRenderer* green = square("green", Color(0, 1, 0));
    auto top = [&] {
        h.Step();
        return Rgb(h.PixelAt(50, 50));
    };
    red->sortingOrder = 1;
    EXPECT_EQ(top(), RED);
    EXPECT_EQ(top(), RED);  // kept
    green->sortingOrder = 2;
    EXPECT_EQ(top(), GREEN);
    red->sortingOrder = 2;  // the same order: the nearer one is on top
    red->transform()->localPosition = {0, 0, -1};
    EXPECT_EQ(top(), RED);
    red->transform()->localPosition = {0, 0, 1};
    EXPECT_EQ(top(), GREEN);
    SpriteRenderer* blue = square("blue", Color(0, 0, 1));
    blue->sortingOrder = 3;
    EXPECT_EQ(top(), BLUE);
    blue->enabled = false;
    EXPECT_EQ(top(), GREEN);
    Object::Destroy(green->gameObject());
    h.Step();  // destroyed at the end of the frame
    EXPECT_EQ(top(), RED);
}

}  // namespace
