#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FrameworkUiTestScene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/scenes/LoadingSceneController.h"
#include "framework/scenes/LoadingSceneView.h"
#include "framework/scenes/UiDemoScene.h"
#include "framework/ui/loading/LoadingScreenManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpNotification.h"

using namespace Quofen;

namespace {

// Frame pixels hold red in the lowest byte.
int Red(uint32_t rgba) { return static_cast<int>(rgba & 0xFF); }
int Green(uint32_t rgba) { return static_cast<int>((rgba >> 8) & 0xFF); }
int Blue(uint32_t rgba) { return static_cast<int>((rgba >> 16) & 0xFF); }
int Brightness(uint32_t rgba) { return (Red(rgba) + Green(rgba) + Blue(rgba)) / 3; }

// The demo composition drawn offscreen at the default window size: the
// loading scene's bar and a notification over the veil. The picture is
// written for people to look at; the checks are what a player would see.
TEST(UiDemo, LoadingBarAndNotificationOverTheVeil) {
    fwui::SeamReset seams;
    engine::testing::Harness harness(fwui::Screen(540, 960, true));
    engine::SceneManager::SetBuildList({{"UiDemo", [](engine::Scene& s) { BuildUiDemoScene(s); }}});
    engine::SceneManager::LoadScene(0);
    harness.Step(120);

    UIPopUpManager* popups = UIPopUpManager::Instance();
    ASSERT_NE(popups, nullptr);
    ASSERT_FALSE(popups->ListPopUp().empty());
    auto* note = popups->ListPopUp().front()->GetComponent<UIPopUpNotification>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->m_txtTitle->text, UiDemoScene::TITLE);
    EXPECT_TRUE(popups->m_objBlackBG->activeSelf());

    const std::string path = (std::filesystem::path(harness.tempDir()) / "ui.png").string();
    ASSERT_TRUE(harness.SaveFrame(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    if (const char* keep = std::getenv("TESSIRO_KEEP_SCREENSHOT")) std::filesystem::copy_file(
        path, keep, std::filesystem::copy_options::overwrite_existing);

    // The middle of the popup is its light panel; the corners are the dimmed
    // gradient; the bar, low on the screen, still shows its pink fill.
    EXPECT_GT(Brightness(harness.PixelAt(60, 480)), 220);
    EXPECT_LT(Brightness(harness.PixelAt(20, 20)), 60);
    bool pinkFill = false;
    for (int x = 80; x < 280 && !pinkFill; ++x)
        for (int y = 150; y < 260 && !pinkFill; ++y) {
            const uint32_t p = harness.PixelAt(x, y);
            pinkFill = Red(p) > Blue(p) + 15 && Red(p) > Green(p) + 25 && Red(p) > 60;
        }
    EXPECT_TRUE(pinkFill);
}

}  // namespace

namespace {

// The real loading scene after a failed song: the failure panel replaces
// the bar, its two buttons drawn in the house colours.
TEST(UiDemo, LoadingSceneFailurePanelIsDrawn) {
    fwui::SeamReset seams;
    engine::testing::Harness harness(fwui::Screen(540, 960, true));
    engine::SceneManager::SetBuildList({{"LoadingScene", [](engine::Scene& s) { BuildLoadingScene(s); }}});
    engine::SceneManager::LoadScene(0);
    harness.Step(2);
    auto* controller = engine::FindObjectOfType<LoadingSceneController>();
    ASSERT_NE(controller, nullptr);
    controller->LoadingFailed();
    harness.Step(2);
    if (const char* keep = std::getenv("TESSIRO_KEEP_FAILURE_SCREENSHOT")) {
        ASSERT_TRUE(harness.SaveFrame(keep));
    }

    // Reload (pink) on the right, Back (light) on the left, on the white panel.
    const uint32_t reload = harness.PixelAt(455, 290), back = harness.PixelAt(90, 290);
    EXPECT_GT(Red(reload), 200);
    EXPECT_LT(Green(reload), 120);
    EXPECT_GT(Brightness(back), 200);
    EXPECT_GT(Brightness(harness.PixelAt(270, 360)), 220);
}

}  // namespace

namespace {

// The ad-break overlay covers whatever is on screen with its dark veil and
// shows the closing countdown ring in gold.
TEST(UiDemo, AdBreakOverlayCoversTheScreen) {
    fwui::SeamReset seams;
    engine::testing::Harness harness(fwui::Screen(540, 960, true));
    engine::SceneManager::SetBuildList({{"UiDemo", [](engine::Scene& s) { BuildUiDemoScene(s); }}});
    engine::SceneManager::LoadScene(0);
    harness.Step(2);
    LoadingScreenManager::Instance()->Show(LoadingScreenType::BreakAds, nullptr, 0, true);
    harness.Step(30);
    if (const char* keep = std::getenv("TESSIRO_KEEP_OVERLAY_SCREENSHOT")) {
        ASSERT_TRUE(harness.SaveFrame(keep));
    }
    // The popup's white panel is dimmed far below white.
    EXPECT_LT(Brightness(harness.PixelAt(60, 480)), 80);
    bool gold = false;
    for (int x = 220; x < 320 && !gold; ++x)
        for (int y = 330; y < 440 && !gold; ++y) {
            const uint32_t p = harness.PixelAt(x, y);
            gold = Red(p) > 200 && Green(p) > 150 && Blue(p) < 110;
        }
    EXPECT_TRUE(gold);
}

}  // namespace
