/*
 * Checks the layout helpers against worked numbers: how screen shape, safe-area insets, ad banners
 * and nested scrolling turn into anchors, offsets and scale factors. Each test or fixture opens a
 * harness of a chosen screen size, builds a canvas in it and adds the helper under test, wiring
 * fields first where set-up reads them. Insets, ad heights and the remove-ads right are static
 * state set by the test and put back afterwards. The expected figures are in canvas units, so
 * pixel values are divided by the canvas scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FrameworkUiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ui/layout/CanvasAutoScaler.h"
#include "framework/ui/layout/CustomSafeArea.h"
#include "framework/ui/layout/ScrollRectNested.h"
#include "framework/ui/layout/UIBannerAutoResize.h"
#include "framework/ui/layout/UICameraManager.h"
#include "framework/ui/layout/UIExtensions.h"
#include "framework/ui/layout/UIHomeTweenTarget.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using namespace Quofen;

namespace {

RectTransform* NewRect(const char* name, engine::Transform* parent = nullptr) {
    return GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
}

// Components whose set-up runs when created get their fields first, the way
// a template sets them before the object wakes.
template <class T, class Wire>
T* AddWired(GameObject* go, Wire wire) {
    // Remembers the state instead of simply switching on afterwards, so an object that was
    // inactive stays so. Wiring has to come between the two SetActive calls, or set-up would run
    // on default fields.
    const bool active = go->activeSelf();
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    wire(c);
    go->SetActive(active);
    return c;
}

// A match of 0 scales by width alone and 1 by height alone; values between blend the two.
engine::ui::CanvasScaler* NewCanvas(float match = 0) {
    RectTransform* rt = NewRect("Canvas");
    rt->gameObject()->AddComponent<engine::ui::Canvas>();
    auto* scaler = rt->gameObject()->AddComponent<engine::ui::CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    return scaler;
}

struct ScreenCase {
    int w, h;
};

TEST(CanvasAutoScaler, TabletsAndPhonesGetTheirOwnMatch) {
    struct Case {
        int w, h;
        float match;
    };
    // Height over width decides: 2048 / 1536 is 1.33 and 1900 / 1200 is 1.58, which count as
    // tablets and get 1, while 1920 / 1080 at 1.78 and 2400 / 1080 at 2.22 get the phone value
    // wired below.
    const std::vector<Case> cases = {{1536, 2048, 1.0f}, {1080, 1920, 0.25f}, {1080, 2400, 0.25f}, {1200, 1900, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::testing::Harness harness(fwui::Screen(c.w, c.h));
        // Starts at 0.5, which is neither expected result, so a scaler that was never touched
        // cannot pass.
        engine::ui::CanvasScaler* scaler = NewCanvas(0.5f);
        AddWired<CanvasAutoScaler>(scaler->gameObject(), [](CanvasAutoScaler* a) { a->m_scaleMobile = 0.25f; });
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);

        engine::ui::CanvasScaler* manual = NewCanvas(0.5f);
        // The manual flag hands the match over to whoever set it; the 0.5 must survive set-up.
        AddWired<CanvasAutoScaler>(manual->gameObject(), [](CanvasAutoScaler* a) { a->m_isManualScale = true; });
        EXPECT_FLOAT_EQ(manual->matchWidthOrHeight, 0.5f);
    }
    // An empty screen gives no match at all.
    CanvasAutoScaler probe;
    // A marker value: on a zero or NaN size MatchFor returns false and must leave the output as it
    // was.
    float match = -1;
    EXPECT_FALSE(probe.MatchFor(0, 1920, match));
    EXPECT_FALSE(probe.MatchFor(1080, NAN, match));
    EXPECT_FLOAT_EQ(match, -1);
}

// With a 1080 x 1920 reference the factor is (w / 1080)^(1 - match) * (h / 1920)^match. At a match
// of 0.5 that is the square root of the product, so 1536 x 2048 gives the root of 1.422 * 1.067,
// about 1.23.
TEST(UIExtensions, ScaleFactorBlendsWidthAndHeightOnALogScale) {
    struct Case {
        int w, h;
        float match, scale;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 0, 1},      {1080, 1920, 1, 1},     {1080, 2400, 0, 1},          {1080, 2400, 1, 1.25f},
        {540, 960, 0.5f, 0.5f},  {1620, 2880, 0, 1.5f},  {1536, 2048, 0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},
        {1080, 1920, 7, 1},  // the match is clamped
    };
    for (const Case& c : cases) {
        engine::testing::Harness harness(fwui::Screen(c.w, c.h));
        EXPECT_NEAR(UIExtensions::GetScaleFactor(NewCanvas(c.match)), c.scale, 1e-4) << c.w << "x" << c.h;
    }
    // No scaler gives 0, so a caller that divides by the factor has to check for it.
    EXPECT_EQ(UIExtensions::GetScaleFactor(nullptr), 0);
}

class SafeArea : public ::testing::Test {
protected:
    SafeArea() : harness(fwui::Screen(1080, 1920)) {}
    // The insets belong to the static Screen and not to the harness, so without this they would
    // carry over into later tests.
    ~SafeArea() override { engine::Screen::SetSafeAreaInsets(0, 0, 0, 0); }
    // Builds a new canvas on each call, so one test can hold two panels with different settings.
    // ConformX is set before the panel wakes because the anchors are worked out then.
    CustomSafeArea* Make(bool conformX = true) {
        RectTransform* canvas = NewCanvas()->gameObject()->transformAs<RectTransform>();
        RectTransform* panel = NewRect("SafePanel", canvas);
        return AddWired<CustomSafeArea>(panel->gameObject(), [conformX](CustomSafeArea* s) { s->ConformX = conformX; });
    }
    engine::testing::Harness harness;
};

TEST_F(SafeArea, TopInsetLowersThePanelWhileTheBottomStaysAtTheScreenEdge) {
    // In order: left 40, right 20, top 80 and bottom 100 pixels of a 1080 x 1920 screen.
    engine::Screen::SetSafeAreaInsets(40, 20, 80, 100);
    CustomSafeArea* safe = Make();
    RectTransform* panel = safe->Panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->anchorMin.x, 40.0f / 1080);
    // The bottom inset does not move the panel; it is only reported by GetHeightBottomSafeArea,
    // for callers that want to leave room themselves.
    EXPECT_FLOAT_EQ(panel->anchorMin.y, 0);
    EXPECT_FLOAT_EQ(panel->anchorMax.x, 1060.0f / 1080);
    EXPECT_FLOAT_EQ(panel->anchorMax.y, 1840.0f / 1920);
    EXPECT_FLOAT_EQ(safe->GetHeightBottomSafeArea(), 100);

    engine::Camera cam;
    // The view is twice the orthographic size high, 19.2 units for 1920 pixels, so the 80 pixel
    // inset comes to 0.8.
    cam.orthographicSize = 9.6f;
    EXPECT_NEAR(safe->GetHeightTopSafeArea(cam), 0.8f, 1e-5);

    // Not following the sides keeps the full width.
    CustomSafeArea* tall = Make(false);
    EXPECT_FLOAT_EQ(tall->Panel->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(tall->Panel->anchorMax.x, 1);

    // Changes are picked up by the next refresh.
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
    safe->Refresh();
    EXPECT_FLOAT_EQ(panel->anchorMax.y, 1);
    EXPECT_FLOAT_EQ(safe->GetHeightBottomSafeArea(), 0);
}

TEST_F(SafeArea, AnObjectWithoutARectangleRemovesItself) {
    GameObject* plain = GameObject::Create("Plain");
    engine::Ref<GameObject> ref(plain);
    // A plain object has no RectTransform to fit. The helper takes the whole object down, which
    // shows after the next step.
    plain->AddComponent<CustomSafeArea>();
    harness.Step();
    EXPECT_FALSE(ref);
}

class BannerRoom : public ::testing::Test {
protected:
    // A canvas scaled by 1.5 (1620 x 2880, matching width).
    BannerRoom() : harness(fwui::Screen(1620, 2880)) {
        scaler = NewCanvas(0);
        auto* root = scaler->gameObject()->transformAs<RectTransform>();
        board = NewRect("Board", root);
        board->Stretch();
        top = NewRect("TopAd", root);
        bottom = NewRect("BottomAd", root);
        // Both ad fillers start full width with no height, so any height found later was put there
        // by the resize.
        top->sizeDelta = bottom->sizeDelta = {1080, 0};
        // Heights are in screen pixels. Divided by the canvas scale of 1.5, the 150 of a banner
        // becomes 100 units and the 375 of an mrec becomes 250.
        UISeams::AdHeightPixels = [](bool isMrec) { return isMrec ? 375.0f : 150.0f; };
        resize = AddWired<UIBannerAutoResize>(root->gameObject(), [this](UIBannerAutoResize* r) {
            // Automatic resizing is off, so the tests decide when the board is resized and with
            // which arguments.
            r->m_isAutoResize = false;
            r->m_mainCanvas = scaler->GetComponent<engine::ui::Canvas>();
            r->m_boardResizer = board;
            r->m_topAd = top;
            r->m_bottomAd = bottom;
        });
        harness.Step();
    }
    fwui::SeamReset seams;
    engine::testing::Harness harness;
    engine::ui::CanvasScaler* scaler = nullptr;
    RectTransform *board = nullptr, *top = nullptr, *bottom = nullptr;
    UIBannerAutoResize* resize = nullptr;
};

TEST_F(BannerRoom, TheBoardMakesRoomForTheAdAndGivesItBackWithRemoveAds) {
    struct Case {
        bool removeAds;
        int position;
        bool mrec;
        float boardBottom, boardTop, topAd, bottomAd;
    };
    // Position 2 puts the ad at the top and 0 means none; 1 and the unlisted 7 both end up at the
    // bottom. Room at the top shows as a negative offset, -100, because the board's upper edge
    // moves down. The remove-ads right wins over any position.
    const std::vector<Case> cases = {
        {false, 1, false, 100, 0, 0, 100},  {false, 2, false, 0, -100, 100, 0}, {false, 7, false, 100, 0, 0, 100},
        {false, 1, true, 250, 0, 0, 250},   {false, 0, false, 0, 0, 0, 0},      {true, 1, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << (c.removeAds ? " remove-ads" : "") << (c.mrec ? " mrec" : ""));
        // Back to a full board and flat fillers before each case, so that offsets left by the
        // previous one can neither pass nor spoil it.
        board->Stretch();
        top->sizeDelta.y = bottom->sizeDelta.y = 0;
        resize->DoResizeBoard(c.removeAds, c.position, c.mrec);
        EXPECT_NEAR(board->offsetMin().y, c.boardBottom, 1e-3);
        EXPECT_NEAR(board->offsetMax().y, c.boardTop, 1e-3);
        EXPECT_NEAR(top->sizeDelta.y, c.topAd, 1e-3);
        EXPECT_NEAR(bottom->sizeDelta.y, c.bottomAd, 1e-3);
        EXPECT_EQ(resize->m_isMREC, c.mrec);
    }

    board->Stretch();
    // Makes room for a bottom banner first, so there is something for the event to give back.
    resize->DoResizeBoard(false, 1, false);
    ASSERT_NEAR(board->offsetMin().y, 100, 1e-3);
    // Without the right the post changes nothing; with it the room goes at once.
    EventDispatcher::Instance()->PostEvent(QFEventID::AdsStatusChange);
    EXPECT_NEAR(board->offsetMin().y, 100, 1e-3);
    // The listener asks this hook when the event arrives; the event itself carries no answer, so
    // the same post has a different effect now.
    UISeams::IsRemoveAds = [] { return true; };
    EventDispatcher::Instance()->PostEvent(QFEventID::AdsStatusChange);
    EXPECT_NEAR(board->offsetMin().y, 0, 1e-3);
    // Here the filler loses its width of 1080 as well as its height.
    EXPECT_EQ(bottom->sizeDelta.x, 0);
    EXPECT_EQ(bottom->sizeDelta.y, 0);
}

TEST_F(BannerRoom, ResizeReadsTheSeamsAndHidesTheTopFillerWithoutABanner) {
    GameObject* filler = NewRect("TopSafeArea", scaler->transform())->gameObject();
    resize->m_topSafeArea = filler;
    // ResizeBoard takes no arguments: the position comes from this hook and the height from the
    // one in the fixture, 150 / 1.5 = 100 at the top.
    UISeams::BannerPosition = [] { return 2; };
    resize->ResizeBoard();
    EXPECT_NEAR(top->sizeDelta.y, 100, 1e-3);
    EXPECT_FALSE(filler->activeSelf());
}

TEST(UICameraManager, KeepsTheWholeNumberRatio) {
    for (ScreenCase c : std::vector<ScreenCase>{{1080, 1920}, {1080, 2400}, {1536, 2048}}) {
        engine::testing::Harness harness(fwui::Screen(c.w, c.h));
        auto* cam = GameObject::Create("UICamera")->AddComponent<UICameraManager>();
        EXPECT_FLOAT_EQ(cam->TargetRatio, 1920.0f / 1080);
        // The division is done on integers before the cast, so 1920 / 1080 gives 1 and 2400 / 1080
        // gives 2. Dividing as floats would give 1.78 and break the match.
        EXPECT_FLOAT_EQ(cam->CurrentRatio, static_cast<float>(c.h / c.w));
    }
}

TEST(UIHomeTweenTarget, TheLastCreatedIsTheInstance) {
    engine::testing::Harness harness(fwui::Screen());
    auto* target = GameObject::Create("Targets")->AddComponent<UIHomeTweenTarget>();
    EXPECT_EQ(UIHomeTweenTarget::Instance(), target);
    target->SetBtnHome(target->transform());
    EXPECT_EQ(target->BtnHome(), target->transform());
    // A target that nobody has set reads as null, so users of the instance must be ready for that.
    EXPECT_EQ(target->BtnAvatar(), nullptr);
}

// A vertical list on the first page of a horizontal pager.
class NestedScroll : public ::testing::Test {
protected:
    NestedScroll() : harness(fwui::Screen(1080, 1920)) {
        RectTransform* root = NewCanvas()->gameObject()->transformAs<RectTransform>();
        RectTransform* pagerView = NewRect("Pager", root);
        pagerView->sizeDelta = {1080, 1200};
        pagerContent = NewRect("Pages", pagerView);
        pagerContent->sizeDelta = {3240, 1200};
        // The content is centred on its view, so showing the first of three pages means shifting
        // it right by (3240 - 1080) / 2 = 1080.
        pagerContent->SetAnchoredPosition({1080, 0});  // first page in view
        pager = pagerView->gameObject()->AddComponent<engine::ui::ScrollRect>();
        pager->content = pagerContent;
        pager->vertical = false;
        // Without inertia the content stops where the finger leaves it, so positions can be
        // compared right after a drag.
        pager->inertia = false;

        RectTransform* listView = NewRect("List", pagerContent);
        listView->sizeDelta = {1000, 1100};
        // Cancels the shift of the pages, which puts the list in the middle of the screen, under
        // the touches used below.
        listView->SetAnchoredPosition({-1080, 0});
        listContent = NewRect("Rows", listView);
        listContent->sizeDelta = {1000, 3000};
        // The same sum for the rows: (3000 - 1100) / 2 = 950, downwards, lines up the top edges.
        listContent->SetAnchoredPosition({0, -950});  // top row in view
        listContent->gameObject()->AddComponent<engine::ui::Image>();
        list = listView->gameObject()->AddComponent<ScrollRectNested>();
        list->content = listContent;
        list->horizontal = false;
        list->inertia = false;
        // The list scrolls only vertically itself; this is where it sends drags that go sideways.
        list->parentScrollRect = pager;
        harness.Step();
    }
    // Moves in six equal parts with a frame after each, so the scroll views see a drag that
    // develops instead of one jump. The frame after the release lets the drag end before anything
    // is read.
    void Drag(Vector2 from, Vector2 to) {
        harness.TouchDown(0, from);
        harness.Step();
        for (int i = 1; i <= 6; ++i) {
            harness.TouchMove(0, from + (to - from) * (static_cast<float>(i) / 6));
            harness.Step();
        }
        harness.TouchUp(0, to);
        harness.Step();
    }
    engine::testing::Harness harness;
    engine::ui::ScrollRect* pager = nullptr;
    ScrollRectNested* list = nullptr;
    RectTransform *pagerContent = nullptr, *listContent = nullptr;
};

TEST_F(NestedScroll, SidewaysSwipesMoveThePagerAndUpwardOnesTheList) {
    const Vector2 pagerStart = pagerContent->anchoredPosition(), listStart = listContent->anchoredPosition();
    // 300 to the left and only 30 up, so the gesture counts as sideways. The pager has to follow
    // for more than 200 of the 300, which leaves slack for the start of the drag, and the list
    // must not move at all.
    Drag({700, 900}, {400, 930});
    EXPECT_LT(pagerContent->anchoredPosition().x, pagerStart.x - 200);
    EXPECT_FLOAT_EQ(listContent->anchoredPosition().y, listStart.y);
    // Routing lasts for one drag; left set, it would send the next vertical swipe to the pager
    // too.
    EXPECT_FALSE(list->routeToParent);

    // Read again because the pager stays where the first swipe left it.
    const Vector2 pagerMid = pagerContent->anchoredPosition();
    Drag({400, 700}, {420, 1100});
    EXPECT_GT(listContent->anchoredPosition().y, listStart.y + 300);
    EXPECT_FLOAT_EQ(pagerContent->anchoredPosition().x, pagerMid.x);
}

}  // namespace
