#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Camera.h"

using engine::Rect;
using engine::Vector2;
using namespace engine::ui;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

struct ScreenCase {
    int w, h;
    float match;
    float scale;  // expected canvas scale
};

class CanvasScalerScreens : public ::testing::TestWithParam<ScreenCase> {};

// A top bar stretched across the top, a corner badge, and a centred popup
// must keep their places in reference units on every screen shape.
TEST_P(CanvasScalerScreens, AnchorsHoldInReferenceUnits) {
    ScreenCase c = GetParam();
    uitest::UiScene ui(c.w, c.h, c.match);
    auto* bar = ui.Rect("TopBar");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 200};
    bar->SetAnchoredPosition({0, -80});
    auto* badge = ui.Rect("Badge", bar);
    badge->Place({1, 0}, {-48, 16}, {120, 120});
    auto* popup = ui.Rect("Popup");
    popup->sizeDelta = {920, 600};
    ui.harness.Step();

    float s = c.scale;
    EXPECT_NEAR(ui.canvas->scaleFactor, s, 1e-4f);
    float canvasW = c.w / s, canvasH = c.h / s;
    ExpectRect(bar->GetWorldRect(), 0, (canvasH - 80 - 200) * s, c.w, 200 * s);
    // Badge's pivot at its bottom-right corner, 48 in from the bar's right edge.
    ExpectRect(badge->GetWorldRect(), (canvasW - 48 - 120) * s, (canvasH - 80 - 200 + 16) * s, 120 * s, 120 * s);
    ExpectRect(popup->GetWorldRect(), (canvasW - 920) / 2 * s, (canvasH - 600) / 2 * s, 920 * s, 600 * s);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerScreens,
                         ::testing::Values(ScreenCase{1080, 1920, 0, 1.0f},       // reference
                                           ScreenCase{1080, 2400, 0, 1.0f},       // tall phone, match width
                                           ScreenCase{1080, 2400, 1, 1.25f},      // tall phone, match height
                                           ScreenCase{1536, 2048, 0, 1536.0f / 1080},
                                           ScreenCase{1536, 2048, 1, 2048.0f / 1920},
                                           // half way on a log scale: sqrt(1.4222 * 1.0667)
                                           ScreenCase{1536, 2048, 0.5f, 1.23168f},
                                           ScreenCase{540, 960, 0, 0.5f}));

TEST(RectTransform, AnchoredPositionSurvivesParentResizeAndLocalWrites) {
    uitest::UiScene ui(1080, 1920);
    auto* panel = ui.Rect("Panel");
    panel->sizeDelta = {400, 400};
    auto* child = ui.Rect("Child", panel);
    child->Place({1, 1}, {-10, -20}, {50, 50});
    EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -20));
    panel->sizeDelta = {600, 800};  // the child's anchor moved with the corner
    EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -20));
    ExpectRect(child->GetWorldRect(), 540 + 300 - 10 - 50, 960 + 400 - 20 - 50, 50, 50);
    // Writing the local position (as a plain transform tween does) moves the anchored one.
    child->localPosition.y -= 100;
    EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -120));
}

TEST(RectTransform, OffsetsAndStretch) {
    uitest::UiScene ui(1080, 1920);
    auto* r = ui.Rect("Fill");
    r->Stretch(48, 48, 80, 60);
    ExpectRect(r->GetWorldRect(), 48, 60, 1080 - 96, 1920 - 140);
    EXPECT_EQ(r->offsetMin(), Vector2(48, 60));
    EXPECT_EQ(r->offsetMax(), Vector2(-48, -80));
    r->SetOffsetMax({0, 0});
    ExpectRect(r->GetWorldRect(), 48, 60, 1080 - 48, 1920 - 60);
}

// A minimised window reports 0x0: the layout keeps its last good scale.
TEST(CanvasScaler, ZeroOrNanScreenKeepsTheLastScale) {
    EXPECT_EQ(CanvasScaler::ComputeScale({0, 1920}, {1080, 1920}, 0), 0);
    EXPECT_EQ(CanvasScaler::ComputeScale({1080, std::nanf("")}, {1080, 1920}, 1), 0);
    uitest::UiScene ui(540, 960);
    ui.harness.Step();
    ui.harness.app().SetPlatform(nullptr);
    ui.harness.app().SetScreenSize(0, 0);
    ui.harness.Step();
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor, 0.5f);
    EXPECT_EQ(ui.root->sizeDelta, Vector2(1080, 1920));
}

}  // namespace

namespace {

// A canvas on the camera's plane: world units are the camera's, so the
// middle of the screen is world (0, 0) and popups can fly to world points.
TEST(Canvas, CameraModeMapsCanvasUnitsToTheCameraPlane) {
    uitest::UiScene ui(540, 960);
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 9.6f;  // 50 pixels per world unit
    ui.canvas->renderMode = RenderMode::ScreenSpaceCamera;
    auto* box = ui.Rect("Box");
    box->sizeDelta = {200, 200};
    box->SetAnchoredPosition({100, 0});
    ui.harness.Step();
    // 200 canvas units = 100 pixels = 2 world units.
    ExpectRect(box->GetWorldRect(), 0, -1, 2, 2);
    ExpectRect(box->GetScreenRect(), 270, 430, 100, 100);
    Vector2 local;
    ASSERT_TRUE(box->ScreenPointToLocal({320, 480}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_TRUE(box->ContainsScreenPoint({300, 470}));
    EXPECT_FALSE(box->ContainsScreenPoint({260, 470}));
}

}  // namespace
