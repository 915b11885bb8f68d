// A frame is drawn only when it differs from the last one, and a copy that
// stands still is drawn from an image kept for it (a scaled, tinted copy, a
// sliced panel). What reaches the screen must be what drawing everything
// afresh would give.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ScreenPlatforms.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"

using engine::Color;
using namespace engine::ui;

namespace {

std::vector<uint32_t> Frame(engine::testing::Harness& h) {
    std::vector<uint32_t> rgba;
    int w = 0, height = 0;
    EXPECT_TRUE(h.ReadFrame(rgba, w, height));
    return rgba;
}

int LargestChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> (8 * c)) & 0xFF) -
                                             static_cast<int>((b[i] >> (8 * c)) & 0xFF)));
    return worst;
}

// Stretched art, a translucent veil, sliced panels and pills in house
// colours, tinted text and icons; `marker` is a dot whose colour decides
// whether two frames are the same.
Image* BuildScreen() {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    RectTransform* root = canvas->rectTransform();
    UiFactory::CreateImage("Background", root, UiArt::GRADIENT_HOME)->rectTransform()->Stretch();
    UiFactory::CreateVeil(root, Color::Hex(0x000000, 0.3f));
    RectTransform* panel = UiFactory::CreatePanel("Popup", root, {820, 620});
    UiFactory::CreateText("Title", panel, "Notice", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, FontStyle::Bold)
        ->rectTransform()
        ->Place({0.5f, 1}, {0, -60}, {700, 80});
    UiFactory::CreateIcon("Star", panel, IconGlyph::Star, UiStyle::ICON_LARGE, UiStyle::GOLD)
        ->rectTransform()
        ->Place({0, 1}, {60, -60}, {96, 96});
    UiFactory::CreateButton("Ok", panel, "OK", ButtonStyle::Primary, {360, 110})
        ->rectTransform()
        ->Place({0.5f, 0}, {0, 90}, {360, 110});
    Image* marker = UiFactory::CreateImage("Marker", root);
    marker->rectTransform()->Place({0, 0}, {20, 20}, {20, 20});
    return marker;
}

TEST(FrameReuse, KeptImagesDrawWhatDrawingAfreshDraws) {
    engine::testing::Harness h;
    Image* marker = BuildScreen();
    h.Step();
    const std::vector<uint32_t> fresh = Frame(h);
    // Frames that differ (the marker) and reuse what stood still.
    for (int i = 0; i < 4; ++i) {
        marker->color = i % 2 ? Color::white() : Color::black();
        h.Step();
    }
    marker->color = Color::white();
    h.Step();
    // A kept image is blended by SDL's plain blend, which rounds translucent
    // pixels a few levels apart from its tinted one; anything more is a
    // piece out of place or a wrong tint.
    EXPECT_LE(LargestChannelDifference(Frame(h), fresh), 8);
}

TEST(FrameReuse, AnUnchangedFrameIsNotDrawnAgainAndAChangedOneIs) {
    engine::testing::Harness h;
    Image* marker = BuildScreen();
    h.Step(2);
    engine::Renderer& r = *h.platform()->renderer();
    constexpr uint32_t GREEN = 0x00FF00u;
    auto scribble = [&] {  // behind the renderer's back, as the system may
        SDL_SetRenderDrawColor(r.sdl(), 0, 255, 0, 255);
        SDL_Rect all{0, 0, 540, 960};
        SDL_RenderFillRect(r.sdl(), &all);
    };
    auto at = [&](int x, int y) { return h.PixelAt(x, y) & 0xFFFFFFu; };

    scribble();
    h.Step();
    EXPECT_EQ(at(270, 900), GREEN);  // the same frame: nothing drawn

    marker->color = Color::Hex(0xFF0000);
    h.Step();
    EXPECT_EQ(at(10, 10), 0x0000FFu);  // a changed frame is drawn in full
    EXPECT_NE(at(270, 900), GREEN);

    // A screen that lost its picture (exposed, resized) is drawn again, and
    // so is one drawn on outside a frame.
    scribble();
    r.Invalidate();
    h.Step();
    EXPECT_NE(at(270, 900), GREEN);
    r.FillRect({0, 0, 540, 960}, Color::Hex(0x00FF00));
    h.Step();
    EXPECT_NE(at(270, 900), GREEN);
}

}  // namespace
