#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using engine::Vector2;
using namespace engine::ui;

namespace {

// Screen 1080x1920 at scale 1: canvas units are pixels, (0,0) is the centre
// of the canvas for centred anchors, (540, 960) on screen.
struct ClickScene : uitest::UiScene {
    ClickScene() : uitest::UiScene(1080, 1920) {}
    Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size, engine::Transform* parent = nullptr) {
        Image* img = Box(name, pos, size, parent);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void TapAt(Vector2 canvasPos) { harness.Tap({540 + canvasPos.x, 960 + canvasPos.y}); }
    std::vector<std::string> clicks;
};

TEST(EventSystem, TopmostTargetTakesTheClickAcrossSiblingsAndCanvases) {
    ClickScene ui;
    ui.MakeButton("Under", {0, 0}, {400, 400});
    ui.MakeButton("Over", {100, 0}, {400, 400});  // later sibling draws on top
    ui.TapAt({-150, 0});
    ui.TapAt({150, 0});
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"Under", "Over"}));

    // A second canvas with a higher sorting order is above everything of the
    // first, though made later or earlier.
    auto* top = engine::GameObject::CreateWith<RectTransform>("PopupCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 10;
    ui.MakeButton("Popup", {0, 0}, {200, 200}, top->transform());
    ui.TapAt({150, 0});
    ui.TapAt({0, 0});
    EXPECT_EQ(ui.clicks.back(), "Popup");
    EXPECT_EQ(ui.clicks[2], "Over");
}

TEST(EventSystem, MasksHideTheirOverflowFromPointers) {
    ClickScene ui;
    ui.MakeButton("Background", {0, 0}, {1000, 1000});
    auto* viewport = ui.Rect("Viewport");
    viewport->sizeDelta = {300, 300};
    viewport->gameObject()->AddComponent<RectMask>();
    // A row far wider than the viewport: only its visible part takes taps.
    ui.MakeButton("Row", {0, 0}, {900, 100}, viewport);
    ui.TapAt({100, 0});   // inside the viewport
    ui.TapAt({400, 0});   // on the row, but clipped away
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"Row", "Background"}));
}

TEST(EventSystem, CanvasGroupsStopRaycastsOrInteraction) {
    ClickScene ui;
    ui.MakeButton("Background", {0, 0}, {1000, 1000});
    auto* panel = ui.Rect("Panel");
    panel->sizeDelta = {600, 600};
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* inner = ui.MakeButton("Inner", {0, 0}, {200, 200}, panel);

    group->blocksRaycasts = false;  // a fading-out panel lets presses through
    ui.TapAt({0, 0});
    group->blocksRaycasts = true;
    group->interactable = false;    // still blocks, but does not click
    ui.TapAt({0, 0});
    EXPECT_EQ(ui.clicks, (std::vector<std::string>{"Background"}));
    EXPECT_FALSE(inner->IsInteractable());
    group->interactable = true;
    ui.TapAt({0, 0});
    EXPECT_EQ(ui.clicks.back(), "Inner");
}

TEST(EventSystem, ReleaseOutsideOrDisabledButtonDoesNotClick) {
    ClickScene ui;
    Button* b = ui.MakeButton("B", {0, 0}, {200, 200});
    ui.harness.TouchDown(0, {540, 960});
    ui.harness.Step();
    EXPECT_TRUE(b->isPressed());
    EXPECT_NEAR(b->transform()->localScale.x, 0.95f, 1e-5f);  // pressed look
    ui.harness.TouchMove(0, {540, 960 + 300});
    ui.harness.Step();
    ui.harness.TouchUp(0, {540, 960 + 300});
    ui.harness.Step();
    EXPECT_TRUE(ui.clicks.empty());
    EXPECT_FLOAT_EQ(b->transform()->localScale.x, 1.0f);
    b->interactable = false;
    ui.TapAt({0, 0});
    EXPECT_TRUE(ui.clicks.empty());
}

}  // namespace
