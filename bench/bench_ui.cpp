// The cost of a UI screen: laying out, and laying out plus drawing, a canvas
// of 200 widgets (panels, labels, pill buttons, icons, a progress bar) in a
// scrolling grid, offscreen at the default 540 x 960.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BlendedBlitFloor.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"

namespace {

using namespace engine::ui;

// 40 cards of five widgets each: panel, title, caption, icon, button.
Canvas* BuildScreen() {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    RectTransform* root = canvas->rectTransform();
    UiFactory::CreateImage("Background", root, UiArt::GRADIENT_HOME)->rectTransform()->Stretch();
    RectTransform* view = UiFactory::CreateRect("View", root);
    view->Stretch(UiStyle::MARGIN, UiStyle::MARGIN, 200, 200);
    view->gameObject()->AddComponent<RectMask>();
    RectTransform* content = UiFactory::CreateRect("Content", view);
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {480, 300};
    grid->spacing = {UiStyle::GAP_GROUP, UiStyle::GAP_GROUP};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    content->gameObject()->AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 40; ++i) {
        RectTransform* card = UiFactory::CreatePanel("Card" + std::to_string(i), content, {480, 300});
        UiFactory::CreateText("Title", card, "Song " + std::to_string(i + 1), UiStyle::BODY, UiStyle::TEXT_ON_PANEL,
                              FontStyle::Bold)
            ->rectTransform()
            ->Place({0.5f, 1}, {0, -50}, {400, 60});
        UiFactory::CreateText("Caption", card, "Best 1234", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY)
            ->rectTransform()
            ->Place({0.5f, 1}, {0, -110}, {400, 50});
        UiFactory::CreateIcon("Star", card, IconGlyph::Star, UiStyle::ICON_SMALL, UiStyle::GOLD)
            ->rectTransform()
            ->Place({0, 0}, {40, 40}, {64, 64});
        UiFactory::CreateButton("Play", card, "PLAY", ButtonStyle::Primary, {220, 96})
            ->rectTransform()
            ->Place({1, 0}, {-30, 30}, {220, 96});
    }
    return canvas;
}

}  // namespace

static void BM_UiLayout200Widgets(benchmark::State& state) {
    engine::testing::Harness h;
    BuildScreen();
    h.Step(2);
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_UiLayout200Widgets);

static void BM_UiLayoutAndDraw200Widgets(benchmark::State& state) {
    engine::testing::Harness h;
    BuildScreen();
    h.Step(2);  // text and art rendered once, then cached
    for (auto _ : state) h.Step();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_UiLayoutAndDraw200Widgets)->Unit(benchmark::kMillisecond);

// The same screen drawn in full every frame: a small dot in a corner changes
// colour each frame, so no frame is the same as the one before.
static void BM_UiRedraw200Widgets(benchmark::State& state) {
    engine::testing::Harness h;
    Canvas* canvas = BuildScreen();
    Image* dot = UiFactory::CreateImage("Dot", canvas->rectTransform());
    dot->rectTransform()->Place({0, 0}, {4, 4}, {4, 4});
    h.Step(2);
    // Its floor, one full-screen blended blit of the same size, runs beside
    // each frame so a busy machine weighs on both alike.
    const engine::testing::Harness::Options size;
    BlendedBlitFloor floor(size.width, size.height);
    double frames = 0, blits = 0;
    int frame = 0;
    for (auto _ : state) {
        dot->color = ++frame % 2 ? engine::Color::white() : engine::Color::black();
        const auto start = std::chrono::steady_clock::now();
        h.Step();
        const auto drawn = std::chrono::steady_clock::now();
        floor.Frame();
        const double cost = std::chrono::duration<double>(drawn - start).count();
        frames += cost;
        blits += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count();
        state.SetIterationTime(cost);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    if (blits > 0) {
        state.counters["floor_blended_blit_us"] = blits / static_cast<double>(state.iterations()) * 1e6;
        state.counters["over_floor"] = frames / blits;
    }
}
BENCHMARK(BM_UiRedraw200Widgets)->UseManualTime()->Unit(benchmark::kMillisecond);
