/*
 * Exercises the UI layout groups, the content size fitter and the input field, toggle and slider
 * widgets on a 1080 x 1920 canvas. Layout tests build a small RectTransform tree, set the group's
 * fields, call Canvas::ForceUpdateCanvases and then compare sizes and corners with hand-computed
 * numbers; positions read before that call would not reflect the new settings. Widget tests
 * instead drive taps, touches, keys and fed text through the scene's harness, in screen
 * coordinates whose origin is a corner, while boxes are placed relative to the canvas centre at
 * (540, 960). Text filtering is checked separately through the static InputField::Filter, which
 * needs no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

using engine::Vector2;
using namespace engine::ui;

namespace {

struct LayoutScene : uitest::UiScene {
    LayoutScene() : uitest::UiScene(1080, 1920) {}
    // A 1000 x 400 container centred on the canvas (top-left at 40, 1160).
    RectTransform* Container() {
        RectTransform* c = Rect("Container");
        c->sizeDelta = {1000, 400};
        return c;
    }
    // The items are parented in index order, which is the order in which the groups lay them out.
    // The returned pointers are for inspection only; the scene's objects hold the items.
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            RectTransform* r = Rect("Item" + std::to_string(i), parent);
            r->sizeDelta = size;
            out.push_back(r);
        }
        return out;
    }
    // Top-left corner of a child relative to the container's top-left, in units.
    static Vector2 TopLeft(RectTransform* parent, RectTransform* child) {
        // World y grows upwards, so the distance down from the container's top is the difference
        // of the two yMax values, while x is a plain difference of left edges. A child 140 units
        // below the top therefore gives y = 140, not -140.
        engine::Rect p = parent->GetWorldRect(), c = child->GetWorldRect();
        return {c.x - p.x, p.yMax() - c.yMax()};
    }
};

TEST(LayoutGroups, RowsColumnsAndGridsPlaceTheirChildren) {
    LayoutScene ui;
    // A row with padding and spacing, children keep their widths, centred vertically.
    RectTransform* row = ui.Container();
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. The symmetric values keep the vertical centre of the
    // row at the centre of the container.
    h->padding = {48, 48, 20, 20};
    h->spacing = 16;
    h->childControlWidth = h->childControlHeight = false;
    h->childAlignment = TextAnchor::MiddleLeft;
    auto items = ui.Children(row, 3, {200, 120});
    // The middle one is pushed to grow by its flexible weight when widths are controlled later.
    Canvas::ForceUpdateCanvases();
    // Padding leaves 400 - 20 - 20 = 360 units of height, so a 120-unit item starts 20 + (360 -
    // 120) / 2 = 140 from the top. Along the row each item starts 200 + 16 = 216 after the one
    // before it.
    EXPECT_EQ(LayoutScene::TopLeft(row, items[0]), Vector2(48, 140));
    EXPECT_EQ(LayoutScene::TopLeft(row, items[1]), Vector2(48 + 216, 140));
    EXPECT_EQ(LayoutScene::TopLeft(row, items[2]), Vector2(48 + 432, 140));

    // Controlled widths with one flexible child: it takes the spare room.
    h->childControlWidth = true;
    auto* flex = items[1]->gameObject()->AddComponent<LayoutElement>();
    flex->flexibleWidth = 1;
    Canvas::ForceUpdateCanvases();
    // Container width less both paddings, three 200-unit items and two 16-unit gaps: 1000 - 96 -
    // 600 - 32 = 272. The flexible item becomes 472 wide, so the last one starts at 48 + 200 + 16
    // + 472 + 16 = 752, flush with the right padding.
    float spare = 1000 - 96 - 600 - 32;
    EXPECT_NEAR(items[1]->size().x, 200 + spare, 0.01f);
    EXPECT_NEAR(LayoutScene::TopLeft(row, items[2]).x, 1000 - 48 - 200, 0.01f);

    // A grid of 180-unit cells fits five per row in 1000 - 2 x 20 with spacing 10.
    RectTransform* gridRoot = ui.Container();
    auto* grid = gridRoot->gameObject()->AddComponent<GridLayoutGroup>();
    grid->padding = {20, 20, 20, 20};
    grid->cellSize = {180, 100};
    grid->spacing = {10, 10};
    auto cells = ui.Children(gridRoot, 7, {50, 50});
    Canvas::ForceUpdateCanvases();
    // Five cells need 5 x 180 + 4 x 10 = 940 of the 960 available units, and a sixth would need
    // 1130. Index 4 is therefore the last on the first row, and index 5 wraps to x = 20, y = 20 +
    // 100 + 10 = 130.
    EXPECT_EQ(LayoutScene::TopLeft(gridRoot, cells[4]), Vector2(20 + 4 * 190, 20));
    EXPECT_EQ(LayoutScene::TopLeft(gridRoot, cells[5]), Vector2(20, 130));
    // The cell size replaces the item's own 50 x 50.
    EXPECT_EQ(cells[6]->size(), Vector2(180, 100));
}

TEST(LayoutGroups, ContentSizeFitterGrowsAColumnWithItsRows) {
    LayoutScene ui;
    RectTransform* column = ui.Rect("Column");
    // With the pivot on the top edge, a change of height extends the column downwards. The
    // starting height of 10 is only a placeholder that the fitter must replace.
    column->pivot = {0.5f, 1};
    column->sizeDelta = {600, 10};
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 8;
    v->padding = {0, 0, 16, 16};
    v->childForceExpandWidth = true;
    column->gameObject()->AddComponent<ContentSizeFitter>();
    auto rows = ui.Children(column, 4, {100, 90});
    Canvas::ForceUpdateCanvases();
    // Both paddings, four rows and three gaps: 16 + 360 + 24 + 16 = 416. The fourth row starts
    // after three steps of 90 + 8, at 16 + 294 = 310.
    EXPECT_FLOAT_EQ(column->size().y, 16 + 4 * 90 + 3 * 8 + 16);
    EXPECT_FLOAT_EQ(rows[3]->size().x, 600);  // stretched across
    EXPECT_EQ(LayoutScene::TopLeft(column, rows[3]), Vector2(0, 16 + 3 * 98));
}

struct FilterCase {
    ContentType type;
    const char* typed;
    // Zero means no limit, as the cases with full-length results show.
    int limit;
    const char* expected;
};

class InputFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(InputFilters, TypedTextIsFilteredAndLimited) {
    FilterCase c = GetParam();
    EXPECT_EQ(InputField::Filter(c.type, c.typed, c.limit), c.expected);
}

// Filtering comes before limiting: "12a34" with limit 3 gives "123", whereas cutting first would
// leave "12". A minus sign survives only in front, and only the first decimal point is kept. Names
// lose leading spaces, collapse inner ones, capitalise each word and keep one apostrophe. Control
// characters such as tab and 0x7f are dropped even from Standard text.
INSTANTIATE_TEST_SUITE_P(
    Types, InputFilters,
    ::testing::Values(FilterCase{ContentType::Standard, "Héllo wörld", 7, "Héllo w"},  // limit counts characters
                      FilterCase{ContentType::IntegerNumber, "-12-3a4", 0, "-1234"},
                      FilterCase{ContentType::DecimalNumber, "3.14.15", 0, "3.1415"},
                      FilterCase{ContentType::Alphanumeric, "ab_c 12!é", 0, "abc12"},
                      FilterCase{ContentType::Name, "  jOHN  o'neil''", 0, "John O'neil"},
                      FilterCase{ContentType::EmailAddress, "a..b@@c.d", 0, "a.b@c.d"},
                      FilterCase{ContentType::Pin, "12a34", 3, "123"},
                      FilterCase{ContentType::Standard, "tab\there\x7f", 0, "tabhere"}));

TEST(InputField, TypingEndsOnReturnAndEscapeRestores) {
    uitest::UiScene ui(1080, 1920);
    Image* box = ui.Box("Field", {0, 0}, {600, 120});
    auto* label = ui.Rect("Text", box->rectTransform())->gameObject()->AddComponent<Text>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 5;
    std::vector<std::string> events;
    field->onSelect.AddListener([&](const std::string& s) { events.push_back("select:" + s); });
    field->onEndEdit.AddListener([&](const std::string& s) { events.push_back("end:" + s); });
    field->onValueChanged.AddListener([&](const std::string& s) { events.push_back("value:" + s); });

    ui.harness.Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    // The text is fed in one go and consumed by the next Step, so the change listener fires once,
    // with the seven characters already cut to the limit of five.
    engine::Input::FeedText("abcdefg");
    ui.harness.Step();
    ui.harness.PressKey(static_cast<int>(engine::KeyCode::Return));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(events, (std::vector<std::string>{"select:", "value:abcde", "end:abcde"}));

    events.clear();
    ui.harness.Tap({540, 960});
    engine::Input::FeedText("x");
    ui.harness.Step();
    ui.harness.PressKey(static_cast<int>(engine::KeyCode::Backspace));
    ui.harness.PressKey(static_cast<int>(engine::KeyCode::Escape));
    // Escape brings back the text the field held when this edit began. The end event still fires
    // and carries the restored text, so a listener that must tell the two endings apart has to ask
    // wasCanceled.
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_TRUE(field->wasCanceled());
    EXPECT_EQ(events.back(), "end:abcde");

    // A tap elsewhere ends the edit too.
    ui.harness.Tap({540, 960});
    // The box covers x 240 to 840 and y 900 to 1020, so (100, 100) lies outside it.
    ui.harness.Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
}

TEST(Controls, ToggleGroupKeepsOneOnAndSliderFollowsTheFinger) {
    uitest::UiScene ui(1080, 1920);
    auto* group = ui.root->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Image* img = ui.Box("T" + std::to_string(i), {-300.0f + 300 * i, 400}, {200, 120});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    // The third toggle is centred 300 right of and 400 above the canvas centre, so this tap turns
    // it on and the group turns the first one off.
    ui.harness.Tap({540 + 300, 960 + 400});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    ui.harness.Tap({540 + 300, 960 + 400});  // tapping the one that is on keeps it on
    EXPECT_TRUE(toggles[2]->isOn());

    Image* track = ui.Box("Slider", {0, -200}, {800, 60});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = ui.Rect("Fill", track->rectTransform());
    fill->Stretch();
    slider->fillRect = fill;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Starts outside the slider's 0 to 10 range, so a later 3 can only have come from the
    // listener.
    float got = -1;
    slider->onValueChanged.AddListener([&](float v) { got = v; });
    ui.harness.TouchDown(0, {540 - 400 + 200, 760});
    ui.harness.Step();
    EXPECT_FLOAT_EQ(got, 3);  // 200 of 800 rounds to 2.5 -> 3 (whole numbers)
    // The track ends at x = 940 and the finger goes 50 beyond it, so the value must clamp to the
    // maximum. The fill's right anchor follows the value as a fraction of the range: 10 / 10 = 1.
    ui.harness.TouchMove(0, {540 + 400 + 50, 760});
    ui.harness.Step();
    ui.harness.TouchUp(0, {540 + 400 + 50, 760});
    ui.harness.Step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
}

}  // namespace
