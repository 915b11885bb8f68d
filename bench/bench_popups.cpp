// What a player feels when a dialog opens: one offscreen frame of a busy list
// screen (200 widgets) with a notification popup shown over it and closed.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "framework/ui/popup/UIPopUpManager.h"

namespace {
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// 200 widgets in rows of four: a panel, a label, an icon and a pill button
// per row, like a long list screen.
void BuildBusyCanvas() {
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    engine::ui::RectTransform* root = canvas->rectTransform();
    for (int row = 0; row < 50; ++row) {
        const float y = 900 - row * 36.0f;
        engine::ui::RectTransform* panel = UiFactory::CreatePanel("Row", root, {1000, 32});
        panel->SetAnchoredPosition({0, y});
        UiFactory::CreateText("Label", panel, "Song " + std::to_string(row), UiStyle::SMALL, UiStyle::TEXT_ON_PANEL)
            ->rectTransform()
            ->SetAnchoredPosition({-300, 0});
        UiFactory::CreateIcon("Star", panel, engine::ui::IconGlyph::Star, 28, UiStyle::GOLD)
            ->rectTransform()
            ->SetAnchoredPosition({200, 0});
        UiFactory::CreateButton("Play", panel, "Play", engine::ui::ButtonStyle::Primary, {160, 30})
            ->rectTransform()
            ->SetAnchoredPosition({400, 0});
    }
}

}  // namespace

static void BM_ShowNotificationOverTheCanvas(benchmark::State& state) {
    engine::testing::Harness h;
    BuildBusyCanvas();
    Quofen::UIPopUpManager* popups = Quofen::PopUpTemplates::BuildPopupLayer();
    h.Step(2);
    // The first request builds the popup; later ones reuse it, as in play.
    for (auto _ : state) {
        popups->CreateNotificationPopUp("No Connection", "Try again later.", nullptr);
        h.Step();
        popups->CloseNewestPopUp();
    }
}
BENCHMARK(BM_ShowNotificationOverTheCanvas)->Unit(benchmark::kMillisecond);
