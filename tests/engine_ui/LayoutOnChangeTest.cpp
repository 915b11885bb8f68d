// A canvas lays itself out again only when something its layout depends on
// changed; whatever changes after frames of standing still must still show
// in the next frame's rectangles.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ScreenPlatforms.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

using namespace engine::ui;

namespace {

TEST(LayoutOnChange, ChangesAfterIdleFramesAreLaidOutInTheNextFrame) {
    engine::testing::Harness h;
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    RectTransform* list = UiFactory::CreateRect("List", canvas->rectTransform());
    list->Place({0.5f, 1}, {0, 0}, {400, 0});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childControlHeight = false;
    list->gameObject()->AddComponent<ContentSizeFitter>();
    auto row = [&](const char* name) {
        RectTransform* r = UiFactory::CreateRect(name, list);
        r->sizeDelta = {400, 100};
        return r;
    };
    RectTransform* first = row("First");
    RectTransform* second = row("Second");
    h.Step(5);
    EXPECT_FLOAT_EQ(list->rect().height, 200);
    const float secondY = second->anchoredPosition().y;

    group->spacing = 20;  // a layout setting
    h.Step();
    EXPECT_FLOAT_EQ(list->rect().height, 220);
    EXPECT_FLOAT_EQ(second->anchoredPosition().y, secondY - 20);

    first->gameObject()->SetActive(false);  // a child leaves
    h.Step();
    EXPECT_FLOAT_EQ(list->rect().height, 100);
    EXPECT_FLOAT_EQ(second->anchoredPosition().y, first->anchoredPosition().y);

    first->gameObject()->SetActive(true);
    first->sizeDelta = {400, 150};  // a child's own size
    h.Step();
    EXPECT_FLOAT_EQ(list->rect().height, 270);

    // A text's measured size: a fitted label grows with its words.
    Text* label = UiFactory::CreateText("Label", canvas->rectTransform(), "Hi", 40, engine::Color::white());
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    h.Step();
    const float shortWidth = label->rectTransform()->rect().width;
    label->SetText("Hello there, a much longer label");
    h.Step();
    EXPECT_GT(label->rectTransform()->rect().width, shortWidth * 3);

    // The screen itself: the root follows a new size.
    h.platform()->Resize(300, 500);
    h.Step(2);
    EXPECT_NEAR(canvas->rectTransform()->rect().width * canvas->scaleFactor, 300, 0.5f);
}

}  // namespace
