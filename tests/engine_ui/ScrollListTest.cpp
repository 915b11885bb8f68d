/*
 * Drives touch scrolling, and a recycled list on top of it, with simulated fingers and stepped
 * frames. ScrollScene builds a masked view over a taller content, and Flick feeds it a press, a
 * run of moves and a release; the tests then read the content's anchored y, the velocity and the
 * normalized position. In the list test Rows is the delegate: it reports the row count and sizes,
 * takes cells from the list and fills them. The template and the delegate have to be in place
 * before ReloadData builds the first rows.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiTestScene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ListCellView.h"
#include "engine/ui/widgets/RecyclingListView.h"
#include "engine/ui/widgets/ScrollRect.h"

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

namespace {

// 1080 x 1920 at scale 1: a 600-high viewport in the middle of the screen
// (screen y 660..1260) over a 3000-high content.
struct ScrollScene : uitest::UiScene {
    ScrollScene() : uitest::UiScene(1080, 1920) {
        RectTransform* view = Rect("Scroll");
        view->sizeDelta = {800, 600};
        view->gameObject()->AddComponent<Image>()->color = engine::Color::black();
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = Rect("Content", view);
        // Stretched across the view's top with the pivot on its own top edge, so the anchored y is
        // the distance scrolled: 0 shows the top, 3000 - 600 = 2400 the bottom. The tests measure
        // scrolling by that number, so other anchors or another pivot would break them.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 3000};
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
    }
    // A finger flick upwards of `distance` pixels over `frames` frames.
    void Flick(float distance, int frames, float x = 540, float y = 800) {
        harness.TouchDown(0, {x, y});
        harness.Step();
        // Equal parts, one per frame: 300 pixels over 10 frames is 30 a frame. Screen y grows
        // upwards, so a negative distance pulls down.
        for (int i = 1; i <= frames; ++i) {
            harness.TouchMove(0, {x, y + distance * i / frames});
            harness.Step();
        }
        // Lifted where the last move ended, so the release adds no travel of its own.
        harness.TouchUp(0, {x, y + distance});
        harness.Step();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST(ScrollRect, FlickGlidesOnThenStopsOnTheFixedClock) {
    ScrollScene ui;
    ui.Flick(300, 10);
    float released = ui.content->anchoredPosition().y;
    EXPECT_NEAR(released, 300 - 10, 15);  // the finger moved it (less the drag threshold)
    EXPECT_GT(ui.scroll->velocity.y, 500);  // 300 px in 1/6 s
    ui.harness.RunFor(0.25);
    float gliding = ui.content->anchoredPosition().y;
    EXPECT_GT(gliding, released + 100);
    ui.harness.RunFor(5);
    EXPECT_EQ(ui.scroll->velocity.y, 0);
    float rest = ui.content->anchoredPosition().y;
    ui.harness.RunFor(1);
    EXPECT_FLOAT_EQ(ui.content->anchoredPosition().y, rest);
    // Strictly between bottom (0) and top (1): the glide died out inside the content and was not
    // stopped by an edge.
    EXPECT_GT(ui.scroll->verticalNormalizedPosition(), 0);
    EXPECT_LT(ui.scroll->verticalNormalizedPosition(), 1);
}

TEST(ScrollRect, PulledPastTheEdgeSpringsBack) {
    ScrollScene ui;
    // The finger goes from y 800 to 400 and leaves the view at 660, so the drag has to go on
    // outside it.
    ui.Flick(-400, 8);  // pull down at the top: rubber-banded, less than the finger
    float stretched = ui.content->anchoredPosition().y;
    EXPECT_LT(stretched, -50);
    EXPECT_GT(stretched, -400);
    ui.harness.RunFor(1.5);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top shown
    ui.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 3000 - 600, 0.01f);
}

TEST(ScrollRect, DraggingAButtonInsideScrollsInsteadOfClicking) {
    ScrollScene ui;
    int clicks = 0;
    Image* row = ui.Box("Row", {0, -100}, {800, 200}, ui.content);
    // The anchored position is measured from the anchors, so it is set again once they move. The
    // row then covers screen y 1060..1260, with 1160 at its middle.
    row->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->rectTransform()->SetAnchoredPosition({0, -100});
    row->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    ui.harness.Tap({540, 1160});
    EXPECT_EQ(clicks, 1);
    // Starts on the same point as the tap, but the travel makes it a drag, so the count stays at
    // 1.
    ui.Flick(200, 5, 540, 1160);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(ui.content->anchoredPosition().y, 100);
}

// Rows of 100 units in a 600-unit view: only the rows in view exist, and
// scrolling reuses the cells that left the view.
struct Rows : engine::Behaviour, IRecyclingListDelegate {
    int count = 100;
    std::multiset<int> filled;
    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int) override { return 100; }
    ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int) override {
        ListCellView* cell = list.GetCellView("Test/Row");
        // A reused cell still carries the text of its former row, so the label is written on every
        // request.
        if (cell) cell->GetComponentInChildren<Text>(true)->text = "Row " + std::to_string(dataIndex);
        filled.insert(dataIndex);
        return cell;
    }
};

TEST(RecyclingListView, ReusesCellsAndReloadsAtAPosition) {
    engine::Templates::Register(
        "Test/Row",
        [](GameObject* root) {
            auto* label = GameObject::CreateWith<RectTransform>("Label", root->transform());
            label->AddComponent<Text>();
        },
        [](const std::string& name, engine::Transform* parent) {
            return GameObject::CreateWith<RectTransform>(name, parent);
        });
    ScrollScene ui;
    auto* list = ui.scroll->gameObject()->AddComponent<RecyclingListView>();
    auto* rows = ui.root->gameObject()->AddComponent<Rows>();
    list->SetDelegate(rows);
    int scrolled = 0;
    list->scrollerScrolled = [&](RecyclingListView&, Vector2, float) { ++scrolled; };
    list->ReloadData(0);
    EXPECT_EQ(list->StartDataIndex(), 0);
    // The end index is inclusive: rows 0 to 5 fill the 600 units exactly, hence six cells.
    EXPECT_EQ(list->EndDataIndex(), 5);
    EXPECT_EQ(list->CreatedCellCount(), 6);
    EXPECT_FLOAT_EQ(ui.content->sizeDelta.y, 10000);

    ui.Flick(1000, 10);
    ui.harness.RunFor(4);
    EXPECT_GT(list->StartDataIndex(), 10);
    EXPECT_GT(scrolled, 0);
    // Seven cells cover any scroll position of a 600 view over 100 rows.
    EXPECT_LE(list->CreatedCellCount(), 7);
    // Read from the list, as the glide's resting place is not fixed. Stopped at 1050, say, the
    // view would cut rows 10 and 16 and need seven cells.
    int first = list->StartDataIndex();
    ListCellView* cell = list->GetCellViewAtDataIndex(first);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetComponentInChildren<Text>()->text, "Row " + std::to_string(first));
    // The cell sits where its row is: the row's top at the content's top minus 100 per row.
    EXPECT_NEAR(cell->rectTransform()->anchoredPosition().y, -100.0f * first, 0.01f);

    // Position 1 is the end of the shorter list: 20 rows make 2000 units, the view starts at 1400,
    // and rows 14 to 19 show. The created count still holds at seven, so the reload has to reuse
    // the cells it has.
    rows->count = 20;
    list->ReloadData(1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 2000 - 600);
    EXPECT_EQ(list->EndDataIndex(), 19);
    EXPECT_EQ(list->StartDataIndex(), 14);
    EXPECT_LE(list->CreatedCellCount(), 7);
}

}  // namespace
