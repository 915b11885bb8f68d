// The simulated ads as the player sees them, in a running (headless) App.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pixels.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "services/adsim/AdSimScreen.h"
#include "services/adsim/MediationSdk.h"

namespace services::adsim {
namespace {

// Members are built in the order they are declared: sdk is created from sim, so sim has to stand
// before it. The harness comes first and is therefore destroyed last, after both.
class AdSimScreenTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
    std::shared_ptr<AdSimulation> sim = std::make_shared<AdSimulation>();
    std::shared_ptr<MediationSdk> sdk = MediationSdk::Create(sim);

    void SetUp() override {
        // Two plain screens, so a scene load happens under the ads.
        auto screen = [](const std::string& title) {
            // The title is captured by value because the inner function is kept in the build list
            // and runs when its scene is loaded, after this lambda has returned.
            return [title](engine::Scene&) {
                engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Screen");
                engine::ui::UiFactory::CreateImage("Background", canvas->transform(), "",
                                                   engine::ui::UiStyle::BACKGROUND_TOP)
                    ->rectTransform()
                    ->Stretch();
                engine::ui::UiFactory::CreateText("Title", canvas->transform(), title,
                                                  engine::ui::UiStyle::SCREEN_TITLE,
                                                  engine::ui::UiStyle::TEXT_ON_DARK, engine::ui::FontStyle::Bold,
                                                  engine::ui::TextAnchor::MiddleCenter, {900, 120})
                    ->rectTransform()
                    ->Place({0.5f, 1}, {0, -160}, {900, 120});
            };
        };
        engine::SceneManager::SetBuildList({{"First", screen("First screen")}, {"Second", screen("Second screen")}});
        engine::SceneManager::LoadScene(0);
        harness.Step();
    }
};

TEST_F(AdSimScreenTest, AnInterstitialCoversTheScreenOverABottomBannerAndBothSurviveASceneLoad) {
    sdk->CreateBanner("ban", AdViewPosition::BottomCenter);
    sdk->ShowBanner("ban");
    sdk->LoadInterstitial("inter");
    sdk->ShowInterstitial("inter");
    // Both ads are up before the scene changes, so finding them afterwards shows that they do not
    // belong to the scene being replaced.
    engine::SceneManager::LoadScene(1);
    harness.Step(3);

    // The panel is the dark veil with the teal creative; the close button
    // waits until the ad may be skipped.
    using engine::testing::Near;
    using engine::testing::Unpack;
    const engine::testing::Rgb teal{0x2E, 0xC4, 0xB6};
    EXPECT_TRUE(Near(Unpack(harness.PixelAt(270, 700)), teal));
    // Fatal, since the next line goes through this pointer.
    ASSERT_NE(sim->Screen(), nullptr);
    EXPECT_FALSE(sim->Screen()->CloseButton()->gameObject()->activeSelf());

    // Runs 0.1 s past the limit, so the check does not depend on a frame landing exactly on it.
    harness.RunFor(sim->options().InterstitialSkippableAfter + 0.1);
    EXPECT_TRUE(sim->IsFullScreenShowing());
    engine::ui::Button* close = sim->Screen()->CloseButton();
    ASSERT_TRUE(close->gameObject()->activeInHierarchy());
    // Pictures are written when this variable names a folder; otherwise the test leaves no image
    // files behind.
    if (const char* dir = std::getenv("TESSIRO_SHOTS_DIR")) {
        std::filesystem::create_directories(dir);
        harness.SaveFrame(std::string(dir) + "/interstitial.png");
    }
    const engine::Rect closeRect = close->rectTransform()->GetScreenRect();
    // The tap goes to the middle of the button's rectangle on screen. This also shows that the
    // button can be reached by a touch, which calling CloseFullScreen directly would not.
    harness.Tap({closeRect.x + closeRect.width / 2, closeRect.y + closeRect.height / 2});
    harness.Step(2);
    EXPECT_FALSE(sim->IsFullScreenShowing());

    // The banner strip stays at the bottom, 50 units high at this dpi.
    const int stripHeight = static_cast<int>(50 * engine::Screen::dpi() / 160);
    // Rows count up from the bottom edge. At 160 dpi the strip is 50 pixels high, so this looks at
    // row 25, inside it, and the next check at row 70, above it. At 320 dpi the rows would be 50
    // and 120.
    EXPECT_TRUE(Near(Unpack(harness.PixelAt(10, stripHeight / 2)), teal));
    EXPECT_FALSE(Near(Unpack(harness.PixelAt(10, stripHeight + 20)), teal));
    if (const char* dir = std::getenv("TESSIRO_SHOTS_DIR")) harness.SaveFrame(std::string(dir) + "/banner.png");
}

TEST_F(AdSimScreenTest, FrameAnswersArriveAfterTheLoadLatency) {
    AdSimulation::Options options;
    options.DeliveryMode = Delivery::Frames;
    options.LoadLatency = 0.5;
    // A second simulation is needed because the fixture's own was made with the default options.
    auto framed = std::make_shared<AdSimulation>(options);
    auto framedSdk = MediationSdk::Create(framed);
    framedSdk->LoadInterstitial("inter");
    // The harness's frames move this simulation's clock. After 0.4 s the 0.5 s latency is still
    // running; 0.2 s more makes 0.6 s and the ad is ready.
    harness.RunFor(0.4);
    EXPECT_FALSE(framedSdk->IsInterstitialReady("inter"));
    harness.RunFor(0.2);
    EXPECT_TRUE(framedSdk->IsInterstitialReady("inter"));
}

}  // namespace
}  // namespace services::adsim
