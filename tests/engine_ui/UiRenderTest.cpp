#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"

using engine::Color;
using engine::Vector2;
using namespace engine::ui;

namespace {

struct Rgba {
    int r, g, b, a;
};
Rgba Unpack(uint32_t px) {
    const auto* c = reinterpret_cast<const uint8_t*>(&px);
    return {c[0], c[1], c[2], c[3]};
}
void ExpectNear(uint32_t px, Color want, int tolerance, const char* what) {
    Rgba p = Unpack(px);
    EXPECT_NEAR(p.r, want.r * 255, tolerance) << what;
    EXPECT_NEAR(p.g, want.g * 255, tolerance) << what;
    EXPECT_NEAR(p.b, want.b * 255, tolerance) << what;
}

// The house look drawn for real: a gradient screen, a veil, a popup panel
// with a title, a body, a pill button and an icon. Checks the colours a
// player sees at known points, and writes the frame for eyes to check
// (TESSIRO_UI_SNAPSHOT=path).
TEST(UiRender, PopupOverVeilShowsTheHouseColours) {
    engine::testing::Harness h;  // 540 x 960: scale 0.5
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    auto* root = canvas->rectTransform();
    Image* bg = UiFactory::CreateImage("Background", root, UiArt::GRADIENT_HOME);
    bg->rectTransform()->Stretch();
    ProgressBar bar = UiFactory::CreateProgressBar("Loading", root, {800, 48}, UiStyle::PRIMARY, Color(1, 1, 1, 0.15f));
    bar.root->Place({0.5f, 0}, {0, 240}, {800, 48});
    bar.fill->fillAmount = 0.6f;
    UiFactory::CreateText("Percent", bar.root, "60%", UiStyle::CAPTION, UiStyle::TEXT_ON_DARK, FontStyle::Bold)
        ->rectTransform()
        ->Place({0.5f, 1}, {0, 48}, {300, 60});
    UiFactory::CreateVeil(root);
    RectTransform* panel = UiFactory::CreatePanel("Popup", root, {920, 720});
    Text* title = UiFactory::CreateText("Title", panel, "Notice", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL,
                                        FontStyle::Bold);
    title->rectTransform()->Place({0.5f, 1}, {0, -60}, {800, 80});
    Text* body = UiFactory::CreateText("Body", panel, "Your connection was lost. Please try again in a moment.",
                                       UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY);
    body->rectTransform()->Place({0.5f, 0.5f}, {0, 40}, {800, 200});
    UiFactory::CreateIcon("Star", panel, IconGlyph::Star, UiStyle::ICON_LARGE, UiStyle::GOLD)
        ->rectTransform()
        ->Place({0, 1}, {60, -60}, {96, 96});
    Button* ok = UiFactory::CreateButton("Ok", panel, "OK", ButtonStyle::Primary, {480, 120});
    ok->rectTransform()->Place({0.5f, 0}, {0, 64}, {480, 120});
    h.Step(2);

    if (const char* path = std::getenv("TESSIRO_UI_SNAPSHOT")) h.SaveFrame(path);

    // Canvas (540, 960) -> screen: scale 0.5, centre (270, 480).
    auto at = [&](float cx, float cy) { return h.PixelAt(static_cast<int>(270 + cx * 0.5f), static_cast<int>(480 + cy * 0.5f)); };
    // Panel face, away from text.
    ExpectNear(at(-400, -100), Color::Hex(0xFFFFFF), 12, "panel");
    // The veil darkens the gradient (60% black over #1B1F3B..#3A2D6B).
    Rgba veil = Unpack(at(0, 850));
    EXPECT_LT(veil.r, 0x3A * 0.5);
    EXPECT_GT(veil.b, 0);
    // The button face is the primary pink; centre line of its face but off the label.
    ExpectNear(at(-200, -360 + 64 + 60 + 3), UiStyle::PRIMARY, 12, "button face");
    // Rounded corners: the panel's very corner shows the veil, not white.
    Rgba corner = Unpack(at(-459, -359));
    EXPECT_LT(corner.r, 120);
    // The label is drawn: some pixels on the button's centre are white.
    int whites = 0;
    for (int dx = -20; dx <= 20; ++dx) {
        Rgba p = Unpack(at(dx, -360 + 64 + 60 + 3));
        if (p.r > 230 && p.g > 230 && p.b > 230) ++whites;
    }
    EXPECT_GT(whites, 0);
    // The bar's filled part is pink (dimmed by the veil), the rest is not.
    Rgba filled = Unpack(at(-300, -960 + 240));
    Rgba empty = Unpack(at(300, -960 + 240));
    EXPECT_GT(filled.r, empty.r + 30);
}

}  // namespace

namespace {

// Shared art and text textures belong to the renderer of the App that drew
// them; a second App (a scene test after another) must draw them afresh
// instead of touching the first renderer's freed handles.
TEST(UiRender, SharedArtAndTextDrawAgainInANewApp) {
    for (int round = 0; round < 2; ++round) {
        engine::testing::Harness h;
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        RectTransform* panel = UiFactory::CreatePanel("Panel", canvas->rectTransform(), {600, 400}, Color::Hex(0x2EC4B6));
        UiFactory::CreateText("Label", panel, "Again", UiStyle::BODY, UiStyle::TEXT_ON_DARK, FontStyle::Bold);
        h.Step();
        ExpectNear(h.PixelAt(270 - 120, 480), Color::Hex(0x2EC4B6), 12, "panel in a fresh App");
    }
}

// Images wholly outside a mask are not drawn at all; one the mask cuts, or
// a turned one whose corner alone reaches into it, still shows that part.
TEST(UiRender, AMaskShowsEveryImageThatReachesIntoIt) {
    engine::testing::Harness h;  // canvas scale 0.5: the view is screen x 170..370, y 380..580
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    RectTransform* view = UiFactory::CreateRect("View", canvas->rectTransform());
    view->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
    view->gameObject()->AddComponent<RectMask>();
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    // Across the top edge: screen y 555..605.
    UiFactory::CreateImage("Cut", view, "", red)->rectTransform()->Place({0.5f, 0.5f}, {0, 200}, {200, 100});
    // Centred past the right edge, turned so one corner reaches 5 px in.
    RectTransform* turned = UiFactory::CreateImage("Turned", view, "", green)->rectTransform();
    turned->Place({0.5f, 0.5f}, {260, 0}, {100, 100});
    turned->localRotation = 45;
    // Below the view, inside the screen.
    UiFactory::CreateImage("Outside", view, "", blue)->rectTransform()->Place({0.5f, 0.5f}, {0, -300}, {200, 100});
    h.Step(2);
    ExpectNear(h.PixelAt(270, 570), red, 12, "the part of the cut image inside the view");
    ExpectNear(h.PixelAt(270, 600), Color::black(), 12, "the part outside it");
    ExpectNear(h.PixelAt(367, 480), green, 12, "the corner of the turned image");
    ExpectNear(h.PixelAt(270, 330), Color::black(), 12, "the image below the view");
}

}  // namespace
