/*
 * Drives the home screen's small widgets through a real canvas and frame loop, and checks what
 * they leave on rectangles, images, texts and the object pool. Tests on the shared fixture get a
 * 1080 x 1920 canvas to build under, while the flexible-layout cases make their own harness
 * because they need another screen height. A typical test creates objects, wires the component's
 * public fields, steps the harness so that set-up and timers run, then reads the result. Sizes,
 * sounds and similar outside facts come in through the static UISeams hooks, which are reset
 * around each test that replaces them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkUiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/AutoDestructor.h"
#include "framework/core/ScoreToImage.h"
#include "framework/ui/ScoreDigitUIImage.h"
#include "framework/ui/UIFrameworkSetup.h"
#include "home/widgets/ButtonAnimation.h"
#include "home/widgets/UIButton.h"
#include "home/widgets/UIButtonView.h"
#include "home/widgets/UIFixNotch.h"
#include "home/widgets/UIFixNotchManager.h"
#include "home/widgets/UIFlexible.h"
#include "home/widgets/UITextView.h"
#include "home/widgets/ZD_TextureStoreController.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using namespace Quofen;
using Quofen::Orsolin::UIFlexible;
using Quofen::Orsolin::UI::UIFixNotch;
using Quofen::Orsolin::UI::UIFixNotchManager;
using Quofen::Tessiro::ButtonAnimation;
using Quofen::Tessiro::ZD_TextureStoreController;
using Quofen::Tessiro::UI::UIButton;
using Quofen::Tessiro::UI::UIButtonView;
using Quofen::Tessiro::UI::UITextView;

namespace {

RectTransform* NewRect(const char* name, engine::Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
}

// A sprite with just a size and a name and no picture behind it; the tests recognise which sprite
// a widget chose by that name.
std::shared_ptr<engine::Sprite> TestSprite(float w, float h, const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = w;
    sprite->height = h;
    sprite->name = name;
    return sprite;
}

// The members' order matters. The seams are reset before the harness starts and, since members are
// destroyed in reverse, reset again after it has gone, so objects dying with the harness still
// find the hooks the test installed.
class HomeWidgets : public ::testing::Test {
protected:
    HomeWidgets() : harness(fwui::Screen(1080, 1920)) {
        auto* go = GameObject::CreateWith<RectTransform>("Canvas");
        go->AddComponent<engine::ui::Canvas>();
        go->AddComponent<engine::ui::CanvasScaler>();
        root = go->transformAs<RectTransform>();
        // One frame up front lets the canvas and its scaler lay themselves out before a test hangs
        // anything below them.
        harness.Step();
    }
    fwui::SeamReset seams;
    engine::testing::Harness harness;
    RectTransform* root = nullptr;
};

// The result is a quarter of the height beyond 1920 once the inset is taken off: (2400 - 1920 -
// 100) / 4 = 95, and 480 / 4 = 120 without an inset. A height of exactly 1920 leaves nothing to
// share out, and NaN must come back as 0 so that it never reaches a position.
TEST(UIFlexibleExtra, AQuarterOfTheExtraHeightLessTheInset) {
    EXPECT_FLOAT_EQ(UIFlexible::Extra(1920, 0), 0);
    EXPECT_FLOAT_EQ(UIFlexible::Extra(2400, 100), 95);
    EXPECT_FLOAT_EQ(UIFlexible::Extra(2400, 0), 120);
    EXPECT_FLOAT_EQ(UIFlexible::Extra(NAN, 0), 0);
}

TEST(UIFlexibleMove, ObjectsAboveTheOriginMoveDownAndBelowMoveUp) {
    struct Case {
        float canvasHeight, inset, shift;
    };
    // The shifts are the values of UIFlexible::Extra for the same height and inset. The real
    // screen is 2400 high in both cases, so the unmoved first case shows that the height is taken
    // from the seam and not from the screen.
    for (const Case& c : std::vector<Case>{{1920, 0, 0}, {2400, 100, 95}}) {
        SCOPED_TRACE(c.canvasHeight);
        fwui::SeamReset seams;
        engine::testing::Harness harness(fwui::Screen(1080, 2400));
        // Copies the height into the hook, so the hook does not depend on the loop variable. The
        // reset guard restores the default at the end of each round.
        UISeams::CanvasHeight = [h = c.canvasHeight] { return h; };
        // A canvas on the camera's plane, so world y 0 is the middle of the screen.
        auto* camGo = GameObject::Create("Main Camera");
        camGo->tag = "MainCamera";
        camGo->AddComponent<engine::Camera>()->orthographicSize = 12;
        camGo->transform()->localPosition = {0, 0, -10};
        auto* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
        canvasGo->AddComponent<engine::ui::Canvas>()->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        auto* notch = GameObject::Create("Notch")->AddComponent<UIFixNotchManager>();
        notch->SetSafeAreaTop(c.inset);
        harness.Step();
        engine::ui::Canvas::ForceUpdateCanvases();

        RectTransform* high = NewRect("High", canvasGo->transform());
        high->SetAnchoredPosition({0, 600});
        RectTransform* low = NewRect("Low", canvasGo->transform());
        low->SetAnchoredPosition({0, -600});
        // Added only after the rectangles have their places, because the side of the origin an
        // object is on decides its direction: 600 becomes 505 and -600 becomes -505 when the shift
        // is 95.
        high->gameObject()->AddComponent<UIFlexible>();
        low->gameObject()->AddComponent<UIFlexible>();
        harness.Step();
        EXPECT_FLOAT_EQ(high->anchoredPosition().y, 600 - c.shift);
        EXPECT_FLOAT_EQ(low->anchoredPosition().y, -600 + c.shift);
    }
}

TEST_F(HomeWidgets, NotchManagerMeasuresTheInsetAndFixesPopupsAndContent) {
    RectTransform* safe = NewRect("Safe", root);
    // The top anchor at 0.95 leaves 5% of the 1920 canvas free, which is where the inset of 96
    // comes from; a height of 1000 then has 904 left.
    safe->SetAnchors({0, 0}, {1, 0.95f});
    GameObject* managerGo = GameObject::Create("UIFixNotchManager");
    // Kept inactive while the fields are wired, so the manager finds its canvas and rectangle when
    // it wakes and measures.
    managerGo->SetActive(false);
    auto* manager = managerGo->AddComponent<UIFixNotchManager>();
    manager->m_canvas = root;
    manager->m_safeRect = safe;
    managerGo->SetActive(true);
    harness.Step();
    EXPECT_NEAR(manager->SafeAreaTop(), 96, 1e-3);
    EXPECT_NEAR(manager->RectHeightSafe(1000), 904, 1e-3);

    // Replaces the measured 96 with a round number, which the popup figures further down rest on.
    manager->SetSafeAreaTop(80);
    RectTransform* popup = NewRect("Popup", root);
    popup->Stretch();
    RectTransform* content = NewRect("Content", popup);
    content->Stretch(0, 0, 20, 0);  // top offset -20
    auto* fix = popup->gameObject()->AddComponent<UIFixNotch>();
    fix->m_popupRect = popup;
    fix->m_content = content;
    harness.Step();
    // The popup grows upwards by the inset of 80 while its lower edge stays put, so its centre
    // rises by half of that, 40.
    EXPECT_FLOAT_EQ(popup->anchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(popup->offsetMax().y, 80);
    EXPECT_FLOAT_EQ(popup->offsetMin().y, 0);
    // The content gives back what the popup gained: -20 - 80 = -100 from a top edge now 80 higher,
    // which is still 20 below the top of the canvas.
    EXPECT_FLOAT_EQ(content->offsetMax().y, -100);

    // Absent rectangles are skipped.
    manager->FixPopUp(nullptr, nullptr);
    // A second manager gives way to the first.
    GameObject* second = GameObject::Create("Second");
    // A weak handle, which turns false once its object is destroyed; the raw pointer could not be
    // asked that. It shows that the late manager takes its whole object with it, not just the
    // component.
    engine::Ref<GameObject> secondRef(second);
    second->AddComponent<UIFixNotchManager>();
    harness.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(UIFixNotchManager::TryGetInstance(), manager);
}

TEST_F(HomeWidgets, ButtonBounceGoesOutThenInAndRestartsFromTheCurrentScale) {
    engine::ui::Image* img = NewRect("Btn", root)->gameObject()->AddComponent<engine::ui::Image>();
    auto* btn = img->gameObject()->AddComponent<engine::ui::Button>();
    btn->pressedScale = 1;
    auto* anim = img->gameObject()->AddComponent<ButtonAnimation>();
    // Linear easing makes the scale predictable at any moment: 0.2 s from 1 to 0.8, then 0.2 s up
    // to 1.1, where the button stays.
    anim->tweenOut = {0.8f, 0.2f, engine::Ease::Linear};
    anim->tweenIn = {1.1f, 0.2f, engine::Ease::Linear};
    anim->OnClick();
    harness.RunFor(0.2);
    EXPECT_NEAR(btn->transform()->localScale.x, 0.8f, 0.02f);
    // Half a second in all, past the 0.4 s of both tweens, so the end value can be checked
    // tightly.
    harness.RunFor(0.3);
    EXPECT_NEAR(btn->transform()->localScale.x, 1.1f, 1e-4);

    btn->transform()->localScale = engine::Vector3::one();
    anim->OnClickButton(btn);
    // Halfway through the outward tween the scale is near 0.9, so the bound of 0.95 proves that
    // the second click lands in mid-flight.
    harness.RunFor(0.1);
    const float mid = btn->transform()->localScale.x;
    ASSERT_LT(mid, 0.95f);
    anim->OnClickButton(btn);
    // A single frame moves the scale only a little, hence the tolerance of 0.02; a restart from 1
    // would miss it by about 0.1.
    harness.Step();
    EXPECT_NEAR(btn->transform()->localScale.x, mid, 0.02f);  // no jump back to rest
    harness.RunFor(0.5);
    EXPECT_NEAR(btn->transform()->localScale.x, 1.1f, 1e-4);
    // Two overlapping clicks must not leave a tween behind that goes on writing the scale.
    EXPECT_EQ(engine::Tween::IsTweening(btn->transform()), false);
}

TEST_F(HomeWidgets, TwoLookButtonSwitchesLooksAndRunsSoundThenAction) {
    auto* bg = NewRect("Switch", root)->gameObject()->AddComponent<engine::ui::Image>();
    auto* caption = NewRect("Caption", bg->transform())->gameObject()->AddComponent<engine::ui::Text>();
    auto* button = bg->gameObject()->AddComponent<engine::ui::Button>();
    auto* view = bg->gameObject()->AddComponent<UIButton>();
    view->m_button = button;
    view->m_bg = bg;
    view->m_txtContent = caption;
    view->m_bgOn = TestSprite(10, 10, "on");
    view->m_bgOff = TestSprite(10, 10, "off");
    view->m_colorTextActive = engine::Color::Hex(0xFF4F8B);
    view->m_colorTextNormal = engine::Color::Hex(0x6B6D8A);
    std::vector<std::string> calls;
    // Both callbacks write to one list, so the comparison at the end covers their order as well as
    // their number.
    UISeams::PlayButtonSound = [&] { calls.push_back("sound"); };
    view->SetUp([&] { calls.push_back("action"); });
    // SetUp by itself puts the button in its off look; no call to Active is needed first.
    EXPECT_EQ(bg->sprite->name, "off");
    EXPECT_EQ(caption->color, view->m_colorTextNormal);
    view->Active(true);
    EXPECT_EQ(bg->sprite->name, "on");
    EXPECT_EQ(caption->color, view->m_colorTextActive);
    harness.Step();
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound", "action"}));
}

TEST_F(HomeWidgets, ButtonViewReplacesOrAddsListenersAndSetsItsCaption) {
    auto* img = NewRect("Btn", root)->gameObject()->AddComponent<engine::ui::Image>();
    auto* button = img->gameObject()->AddComponent<engine::ui::Button>();
    auto* label = NewRect("Label", img->transform())->gameObject()->AddComponent<engine::ui::Text>();
    auto* textView = label->gameObject()->AddComponent<UITextView>();
    textView->m_txt = label;
    // One text plays both parts, so its fill and outline colours can be read from the same label.
    textView->m_outline = label;
    GameObject* marker = NewRect("Active", img->transform())->gameObject();
    auto* view = img->gameObject()->AddComponent<UIButtonView>();
    view->m_btn = button;
    view->m_txtView = textView;
    view->m_objStatusActive = marker;

    int a = 0, b = 0;
    // Setup with a caption adds its listener to those already there, so the first press runs both
    // and a and b are 1 each. An empty caption leaves the old one standing.
    view->Setup([&] { ++a; }, "Play");
    view->Setup([&] { ++b; }, "");
    EXPECT_EQ(label->text, "Play");
    button->Press();
    EXPECT_EQ(a + b, 2);
    // Without a caption argument Setup replaces the listeners: the second press adds 10 to b,
    // giving 11, and a stays at 1.
    view->Setup([&] { b += 10; });
    button->Press();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 11);

    const engine::Color gold = engine::Color::Hex(0xFFC83D), dark = engine::Color::Hex(0x22223B);
    // This form takes a null action and restyles the button in one go: sprite, caption, text
    // colour and outline.
    view->Setup(nullptr, TestSprite(4, 4, "tab"), "Weekly", gold, dark);
    EXPECT_EQ(img->sprite->name, "tab");
    EXPECT_EQ(label->text, "Weekly");
    EXPECT_EQ(label->color, gold);
    EXPECT_EQ(label->outlineColor, dark);
    view->ChangeStateActive(false, dark, gold);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(label->color, dark);
    // Given a sprite alone, ChangeState swaps the picture and leaves the text colour from the
    // previous call.
    view->ChangeState(TestSprite(4, 4, "plain"));
    EXPECT_EQ(img->sprite->name, "plain");
    EXPECT_EQ(label->color, dark);
}

TEST_F(HomeWidgets, SpriteRingWrapsAnyIndexAndIsEmptySafe) {
    GameObject* go = GameObject::Create("Store");
    go->SetActive(false);
    auto* store = go->AddComponent<ZD_TextureStoreController>();
    store->m_listSprite = {TestSprite(1, 1, "a"), TestSprite(1, 1, "b"), TestSprite(1, 1, "c")};
    go->SetActive(true);
    EXPECT_EQ(store->CountListSprite(), 3);
    struct Case {
        int index;
        const char* name;
    };
    // Indices wrap by the count of three: 7 lands on 1, \"b\", and -1 on 2, \"c\". The C++
    // remainder of -1 by 3 is -1, so a bare % would not do for negative indices.
    for (const Case& c : std::vector<Case>{{0, "a"}, {2, "c"}, {3, "a"}, {7, "b"}, {-1, "c"}})
        EXPECT_EQ(store->LoadSprite(c.index)->name, c.name) << c.index;
    auto* empty = GameObject::Create("Empty")->AddComponent<ZD_TextureStoreController>();
    // An empty list has no count to wrap by, so the answer is null for whatever index is asked.
    EXPECT_EQ(empty->LoadSprite(4), nullptr);
}

TEST_F(HomeWidgets, ScoreDigitsShowOnUiImagesAtTheirNativeSize) {
    auto* display = GameObject::Create("Score")->AddComponent<ScoreToImage>();
    // Each digit gets a width of its own, 40 for \"0\" up to 49 for \"9\", so the size of an image
    // also tells which digit it was fitted to.
    for (int d = 0; d < 10; ++d) display->spriteNumber.push_back(TestSprite(40.0f + d, 60, std::to_string(d).c_str()));
    std::vector<engine::ui::Image*> images;
    for (int i = 0; i < 6; ++i) {
        auto* img = NewRect("Digit", root)->gameObject()->AddComponent<engine::ui::Image>();
        images.push_back(img);
        display->imgNumber.push_back(ScoreDigitUIImage::On(img));
    }
    // Digits fill the slots from the left, and the two of the six that are left over are switched
    // off. The inner 0 of 1203 must survive as a digit.
    display->DisplayScore(1203);
    const std::vector<std::string> digits{"1", "2", "0", "3"};
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i]->gameObject()->activeSelf(), i < 4);
        if (i < 4) {
            EXPECT_EQ(images[i]->sprite->name, digits[i]);
            EXPECT_FLOAT_EQ(images[i]->rectTransform()->sizeDelta.x, 40.0f + std::stoi(digits[i]));
        }
    }
    // A negative score is shown as a single 0, and slots still lit from the longer number go dark.
    display->DisplayScore(-5);
    EXPECT_EQ(images[0]->sprite->name, "0");
    EXPECT_FALSE(images[1]->gameObject()->activeSelf());
}

TEST_F(HomeWidgets, TimedOutPooledObjectsReturnToThePoolAndOthersAreDestroyed) {
    UIFrameworkSetup::Install();
    const char* item = "Effects/TestSpark";
    // Templates are registered under a global name, so the check keeps a repeated run in the same
    // process from registering it twice.
    if (!engine::Templates::Has(item))
        engine::Templates::Register(item, [](GameObject* go) {
            auto* timer = go->AddComponent<Utility::AutoDestructor>();
            timer->SetTimeDestruction(0.5f);
        });
    engine::Pool::RegisterItem(item);
    GameObject* spark = engine::Pool::Spawn(item);
    ASSERT_NE(spark, nullptr);
    // Runs a little past the 0.5 s timer. The object must then be inactive and counted as
    // available, not destroyed.
    harness.RunFor(0.6);
    EXPECT_FALSE(engine::Pool::IsSpawned(spark));
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(engine::Pool::AvailableCount(item), 1);
    // Spawned again, it times out again.
    EXPECT_EQ(engine::Pool::Spawn(item), spark);
    harness.RunFor(0.6);
    // The count is 1 again and not 2: the same object went out and came back.
    EXPECT_EQ(engine::Pool::AvailableCount(item), 1);

    GameObject* plain = GameObject::Create("Plain");
    // Inactive until both settings are made, so the timer starts with the 0.2 s delay and the
    // choice to destroy already in place.
    plain->SetActive(false);
    auto* timer = plain->AddComponent<Utility::AutoDestructor>();
    timer->SetNormalObject(true);
    timer->SetTimeDestruction(0.2f);
    engine::Ref<GameObject> ref(plain);
    plain->SetActive(true);
    harness.RunFor(0.3);
    EXPECT_FALSE(ref);
    // The pool and the despawner are static and outlive the fixture, so both are cleared for the
    // tests that follow.
    engine::Pool::Clear();
    Utility::AutoDestructor::SetPoolDespawner(nullptr);
}

}  // namespace
