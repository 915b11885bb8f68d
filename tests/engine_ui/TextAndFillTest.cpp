/*
 * Checks how text is broken into lines, and which pixels a radial image fill covers. The text test
 * needs only layouts from TextCache and runs without rendering; the fill test draws real frames
 * and samples them, so it must step the harness after each change of fillAmount.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/text/TextCache.h"

using engine::Color;
using namespace engine::ui;

namespace {

TEST(TextLayout, WrapsAtSpacesAndCutsWordsLongerThanALine) {
    engine::testing::Harness h({.render = false});
    TextRequest r;
    r.pixelSize = 20;
    r.text = "one two three four five six seven";
    TextLayout whole = TextCache::Layout(r);
    ASSERT_EQ(whole.lines.size(), 1u);
    // Half the unwrapped width cannot hold the whole text, so at least two lines must come out.
    r.wrapWidth = whole.width / 2.0f;
    TextLayout wrapped = TextCache::Layout(r);
    EXPECT_GE(wrapped.lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < wrapped.lines.size(); ++i) {
        EXPECT_LE(wrapped.widths[i], r.wrapWidth);
        joined += (i ? " " : "") + wrapped.lines[i];
    }
    EXPECT_EQ(joined, r.text);  // nothing lost, nothing doubled

    r.text = "Ünïcödéwordthatisfarfartoolongforoneline\nnext";
    r.wrapWidth = 60;
    TextLayout cut = TextCache::Layout(r);
    // At least two pieces of the long word, plus "next".
    EXPECT_GE(cut.lines.size(), 3u);
    EXPECT_EQ(cut.lines.back(), "next");  // the line break is kept
    for (int w : cut.widths) EXPECT_LE(w, 60);
    r.maxLines = 2;
    EXPECT_EQ(TextCache::Layout(r).lines.size(), 2u);
}

TEST(ImageFill, RadialFillCoversItsSweepFromTheOrigin) {
    // The last argument turns rendering on, which PixelAt needs. Matching width gives scale 540 /
    // 1080 = 0.5, so 400 units are 200 pixels.
    uitest::UiScene ui(540, 960, 0, true);
    Image* img = UiFactory::CreateImage("Timer", ui.root, "", Color::white(), {400, 400});
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;  // top
    img->fillClockwise = true;
    img->fillAmount = 0.25f;
    ui.harness.Step();
    // The image spans screen 170..370 x 380..580; a quarter clockwise from the top is the upper-right quadrant.
    uint32_t upperRight = ui.harness.PixelAt(320, 530), upperLeft = ui.harness.PixelAt(220, 530),
             lowerRight = ui.harness.PixelAt(320, 430);
    // Red is the lowest byte of a pixel; the image is white, so this one channel tells filled from
    // empty.
    auto red = [](uint32_t px) { return px & 0xFF; };
    EXPECT_GT(red(upperRight), 200u);
    EXPECT_LT(red(upperLeft), 50u);
    EXPECT_LT(red(lowerRight), 50u);
    // Three quarters clockwise from the top leave only the upper-left quadrant empty.
    img->fillAmount = 0.75f;
    ui.harness.Step();
    EXPECT_GT(red(ui.harness.PixelAt(320, 430)), 200u);
    EXPECT_GT(red(ui.harness.PixelAt(220, 430)), 200u);
    EXPECT_LT(red(ui.harness.PixelAt(220, 530)), 50u);
}

}  // namespace
