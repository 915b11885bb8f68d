/*
 * Builds a popup layer and takes its manager through showing, showing again, animating and closing
 * popups. Two small templates with a refresh counter make reuse visible: the same pointer must
 * come back, its counter must rise and the list must not grow. The notification and battle dialogs
 * are then driven by their buttons and close methods to check that their callbacks run once.
 * Tweens and button wiring need frames to pass, so the tests step the harness between a request
 * and the checks that depend on it. The dark background is shared by the popups of a layer, which
 * is why it is checked after closings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameworkUiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpNotification.h"
#include "framework/ui/popup/UI_PopUp_PvPNotification.h"

using engine::GameObject;
using engine::Vector3;
using namespace Quofen;

namespace {

// A popup that counts its refreshes.
class CountingPopUp : public UIPopUp {
public:
    int views = 0;
    void UpdateView() override { ++views; }
};

const char* PATH_A = "Prefabs/Test_PopUpA";
const char* PATH_B = "Prefabs/Test_PopUpB";

void RegisterCounting(const char* path) {
    // The fixture registers both paths for each of its tests, while the template registry is
    // static, so a path already known is left alone.
    if (engine::Templates::Has(path)) return;
    // The last function makes the root under its parent, with a RectTransform; the first one
    // receives that root and adds the component.
    engine::Templates::Register(
        path, [](GameObject* root) { root->AddComponent<CountingPopUp>(); },
        [](const std::string& name, engine::Transform* parent) {
            return GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
        });
}

class PopUps : public ::testing::Test {
protected:
    PopUps() : harness(fwui::Screen()) {
        RegisterCounting(PATH_A);
        RegisterCounting(PATH_B);
        // The templates are registered first, and the frame that follows lets the new layer start
        // before a test uses it.
        manager = PopUpTemplates::BuildPopupLayer();
        harness.Step();
    }
    GameObject* Veil() const { return manager->m_objBlackBG.Get(); }

    fwui::SeamReset seams;
    engine::testing::Harness harness;
    UIPopUpManager* manager = nullptr;
};

TEST_F(PopUps, AskedAgainByNameTheSamePopupComesToTheFrontWithAFreshView) {
    GameObject* a = manager->CreatePopUp(PATH_A);
    ASSERT_NE(a, nullptr);
    auto* view = a->GetComponent<CountingPopUp>();
    // The object is named after the last part of its path, and that name is what later requests
    // are matched by.
    EXPECT_EQ(a->name, "Test_PopUpA");
    EXPECT_EQ(view->views, 1);

    GameObject* b = manager->CreatePopUp(PATH_B);
    // The list runs newest first, while sibling order runs the other way: b stands first in the
    // list but has index 1, above a at 0.
    EXPECT_EQ(manager->ListPopUp(), (std::vector<GameObject*>{b, a}));
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);

    // Shown again while still shown, then again after closing: one object,
    // in front, drawn on top, refreshed each time.
    EXPECT_EQ(manager->CreatePopUp(PATH_A), a);
    EXPECT_EQ(view->views, 2);
    EXPECT_EQ(manager->ListPopUp().front(), a);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // Closing hides the object but keeps it in the list, which is how the next request finds the
    // same one.
    view->ClosePopUp(false, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(manager->CreatePopUp(PATH_A), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(view->views, 3);
    EXPECT_EQ(manager->ListPopUp().size(), 2u);

    // Two templates whose objects carry one name share one popup.
    GameObject* shared = manager->CreatePopUp(UIPopUpTemplate{"Test_PopUpA", PATH_B});
    // The name wins over the path: the request carries the path of B, yet the popup already named
    // Test_PopUpA comes back.
    EXPECT_EQ(shared, a);
    EXPECT_EQ(manager->ListPopUp().size(), 2u);
}

TEST_F(PopUps, MissingTemplatesMakeNothingAndTheGenericFormChecksTheType) {
    EXPECT_EQ(manager->CreatePopUp("Prefabs/Nothing_Here"), nullptr);
    EXPECT_EQ(manager->CreatePopUp<UIPopUpNotification>(std::string(PATH_A)), nullptr);
    EXPECT_NE(manager->CreatePopUp<CountingPopUp>(std::string(PATH_A)), nullptr);
    // The missing template left no entry, and the two typed requests for the same path share one
    // popup.
    EXPECT_EQ(manager->ListPopUp().size(), 1u);
}

TEST_F(PopUps, TheDarkBackgroundStaysUntilTheLastPopupCloses) {
    EXPECT_FALSE(Veil()->activeSelf());
    // The extra arguments are given for a alone; b is made with the defaults, yet the background
    // must outlast a while b is open.
    GameObject* a = manager->CreatePopUp(PATH_A, PopUpAppearType::None, 0.4f, {}, true, true);
    GameObject* b = manager->CreatePopUp(PATH_B);
    EXPECT_TRUE(Veil()->activeSelf());

    manager->DisablePopUp(a);
    EXPECT_TRUE(Veil()->activeSelf());
    EXPECT_TRUE(manager->IsAnyPopupActive());
    // Hiding an object the manager did not make only re-checks the veil.
    GameObject* stranger = GameObject::Create("Stranger");
    manager->DisablePopUp(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(Veil()->activeSelf());

    manager->DisablePopUp(b);
    EXPECT_FALSE(Veil()->activeSelf());
    EXPECT_FALSE(manager->IsAnyPopupActive());
}

TEST_F(PopUps, NotificationActionRunsExactlyOnceHoweverItCloses) {
    // One way of closing per entry, with both the popup and the manager passed in, since the ways
    // start from different objects.
    struct Way {
        const char* name;
        std::function<void(UIPopUpNotification*, UIPopUpManager*)> close;
    };
    const std::vector<Way> ways = {
        {"its button", [](UIPopUpNotification* p, UIPopUpManager*) { p->m_btnClosePopUp->Press(); }},
        {"back", [](UIPopUpNotification* p, UIPopUpManager*) { p->ClosePopUp(false, true); }},
        {"newest", [](UIPopUpNotification*, UIPopUpManager* m) { m->CloseNewestPopUp(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        int runs = 0;
        manager->CreateNotificationPopUp("No Ads", "Try again later.", [&runs] { ++runs; });
        // The newest popup is at the front of the list, so this is the notification just made.
        auto* popup = manager->ListPopUp().front()->GetComponent<UIPopUpNotification>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_txtTitle->text, "No Ads");
        EXPECT_EQ(popup->m_txtDescription->text, "Try again later.");
        EXPECT_TRUE(Veil()->activeSelf());
        harness.Step();  // first start wires the button

        way.close(popup, manager);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_FALSE(Veil()->activeSelf());
        // Closing the hidden popup again does not repeat the action.
        popup->ClosePopUp(false, false);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(PopUps, NotificationWithoutTemplateIsSkipped) {
    manager->m_prefBoardNotify = {};
    // FAIL in the action turns a run of it into a test failure, so a skipped notification must
    // drop its action too.
    manager->CreateNotificationPopUp("t", "d", [] { FAIL(); });
    EXPECT_TRUE(manager->ListPopUp().empty());
    EXPECT_FALSE(Veil()->activeSelf());
}

TEST_F(PopUps, AppearTweensStartAndEndWhereTheyShould) {
    struct Case {
        PopUpAppearType type;
        // For ScaleFromButton the positions are world positions, for the other types local ones;
        // the loop picks the matching one to compare.
        Vector3 startPos, startScale, endPos, endScale;
        bool checkPos;
    };
    // Taken from the manager because it depends on the screen. ScaleFromButton ends at this value
    // in x and y and keeps z at 1.
    const float s = manager->TargetScaleX();
    const Vector3 from{300, 200, 0};
    const std::vector<Case> cases = {
        {PopUpAppearType::MoveDownToUp, {0, -1000, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, true},
        {PopUpAppearType::MoveUpToDown, {0, 1500, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, true},
        {PopUpAppearType::ScaleSmallToBig, {0, 0, 0}, {0.7f, 0.7f, 0.7f}, {0, 0, 0}, {1, 1, 1}, false},
        {PopUpAppearType::ScaleFromButton, from, {0.2f, 0.2f, 1}, {0, 0, 0}, {s, s, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* go = manager->CreatePopUp(PATH_A, c.type, 0.4f, from);
        engine::Transform* t = go->transform();
        const Vector3 pos = c.type == PopUpAppearType::ScaleFromButton ? t->position() : t->localPosition;
        if (c.checkPos) {
            EXPECT_NEAR(pos.x, c.startPos.x, 1e-3);
            EXPECT_NEAR(pos.y, c.startPos.y, 1e-3);
        }
        EXPECT_NEAR(t->localScale.x, c.startScale.x, 1e-4);
        // The z axis tells the two scalings apart: ScaleSmallToBig starts it at 0.7,
        // ScaleFromButton leaves it at 1.
        EXPECT_NEAR(t->localScale.z, c.startScale.z, 1e-4);
        // Longer than the 0.4 tween, so the end values are read after it has finished.
        harness.RunFor(0.5);
        const Vector3 end = c.type == PopUpAppearType::ScaleFromButton ? t->position() : t->localPosition;
        if (c.checkPos) {
            EXPECT_NEAR(end.x, c.endPos.x, 1e-3);
            EXPECT_NEAR(end.y, c.endPos.y, 1e-3);
        }
        EXPECT_NEAR(t->localScale.x, c.endScale.x, 1e-4);
        EXPECT_NEAR(t->localScale.y, c.endScale.y, 1e-4);
        // Back to rest for the next case.
        t->localPosition = {};
        // All four cases get the same popup back, so a scale left by one would become the starting
        // point of the next.
        t->localScale = Vector3::one();
        manager->DisablePopUp(go);
    }
}

TEST_F(PopUps, ShowingAgainDuringTheScaleInNeverLeavesThePopupShrunk) {
    GameObject* go = manager->CreatePopUp(PATH_A, PopUpAppearType::ScaleSmallToBig, 0.4f);
    harness.RunFor(0.1);  // mid-tween, somewhere between 0.7 and 1
    // Guards the premise: had the tween already finished, the second showing would interrupt
    // nothing.
    ASSERT_LT(go->transform()->localScale.x, 0.99f);
    manager->CreatePopUp(PATH_A, PopUpAppearType::ScaleSmallToBig, 0.4f);
    // Taking the half-way scale as the resting one would go wrong here: from 0.8 it would start at
    // 0.56 and settle at 0.8 instead of 1.
    EXPECT_NEAR(go->transform()->localScale.x, 0.7f, 1e-4);  // 0.7 of the resting scale
    harness.RunFor(0.5);
    EXPECT_NEAR(go->transform()->localScale.x, 1.0f, 1e-4);

    // Shown after it settled, it starts again from 0.7 of its current scale.
    go->transform()->localScale = {0.8f, 0.8f, 1};
    manager->CreatePopUp(PATH_A, PopUpAppearType::ScaleSmallToBig, 0.4f);
    // With no tween running, the current scale counts as the resting one: 0.7 of 0.8 is 0.56, and
    // the popup grows back to 0.8.
    EXPECT_NEAR(go->transform()->localScale.x, 0.56f, 1e-4);
    harness.RunFor(0.5);
    EXPECT_NEAR(go->transform()->localScale.x, 0.8f, 1e-4);

    // A slide cut short by a plain showing, or a close-to-button cut short,
    // leaves the popup where it rests, not half-way.
    GameObject* slide = manager->CreatePopUp(PATH_B, PopUpAppearType::MoveDownToUp, 0.4f);
    harness.RunFor(0.1);
    // The slide starts at -1000, so anything below -10 shows it is still under way when the plain
    // showing cuts it short.
    ASSERT_LT(slide->transform()->localPosition.y, -10);
    manager->CreatePopUp(PATH_B);
    EXPECT_FLOAT_EQ(slide->transform()->localPosition.y, 0);
    manager->ClosePopupFromButton(slide, 0.4f, {100, 100, 0});
    harness.RunFor(0.1);
    manager->CreatePopUp(PATH_B);
    // Outlasts the 0.4 close that was cut short, so a hide still pending from it would show up in
    // the checks below.
    harness.RunFor(0.5);
    EXPECT_TRUE(slide->activeSelf());
    EXPECT_FLOAT_EQ(slide->transform()->localScale.x, 1);
    EXPECT_FLOAT_EQ(slide->transform()->localPosition.y, 0);
}

TEST_F(PopUps, CloseFromButtonShrinksThenHides) {
    GameObject* go = manager->CreatePopUp(PATH_A, PopUpAppearType::None, 0.4f, {}, true, true);
    manager->ClosePopupFromButton(go, 0.3f, {100, 50, 0});
    harness.Step();
    // Still active after one frame, because hiding waits for the shrink to end.
    EXPECT_TRUE(go->activeSelf());
    harness.RunFor(0.4);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_NEAR(go->transform()->localScale.x, 0, 1e-4);
    EXPECT_FALSE(Veil()->activeSelf());
}

TEST(PopUpScale, TargetScaleUsesTheWholeNumberRatioAndSkipsEmptyScreens) {
    struct Case {
        int w, h;
        float s;
    };
    // The expected scale follows the whole part of height over width: 1920/1080 is 1.78, cut to 1,
    // and gives 0.5625, while 2400/1080 is 2.22, cut to 2, and gives 1. A zero or negative side
    // gives 1.
    const std::vector<Case> cases = {
        {1080, 1920, 0.5625f}, {1536, 2048, 0.5625f}, {1080, 2400, 1.0f}, {720, 1600, 1.0f},
        {0, 1920, 1.0f},       {1080, 0, 1.0f},       {-5, 100, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UIPopUpManager::ComputeTargetScale(c.w, c.h), c.s) << c.w << "x" << c.h;
}

TEST(PopUpInstance, ASceneWithoutAManagerHasNone) {
    // Made here rather than through the fixture, which would already have built a manager.
    engine::testing::Harness harness(fwui::Screen());
    EXPECT_EQ(UIPopUpManager::Instance(), nullptr);
    UIPopUpManager* manager = PopUpTemplates::BuildPopupLayer();
    EXPECT_EQ(UIPopUpManager::Instance(), manager);
    engine::Object::Destroy(manager->gameObject());
    // Destruction gets a frame to take effect before the instance is looked up again.
    harness.Step();
    EXPECT_EQ(UIPopUpManager::Instance(), nullptr);
}

TEST_F(PopUps, BattleDialogSetsItsButtonAndRunsItsActionsOnce) {
    int confirms = 0, refusals = 0;
    // The first flag decides whether the background panel can be pressed, the second whether
    // iconReduel shows. The next request flips both.
    manager->CreatePopUpPvPNotification("Matching Failed", "Let's Rematch", "", true, false, nullptr,
                                        [&] { ++confirms; });
    auto* dialog = manager->ListPopUp().front()->GetComponent<UI_PopUp_PvPNotification>();
    ASSERT_NE(dialog, nullptr);
    harness.Step();
    EXPECT_EQ(dialog->txtButton->text, "OK");
    EXPECT_TRUE(dialog->btnPanelClose->interactable);
    EXPECT_FALSE(dialog->iconReduel->activeSelf());
    EXPECT_FALSE(Veil()->activeSelf());
    dialog->btnConfirm->Press();
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());

    // No new lookup or frame is needed: the same dialog is shown again, already started, with new
    // texts and actions.
    manager->CreatePopUpPvPNotification("Re-Duel?", "Agree?", "Agree", false, true, [&] { ++refusals; },
                                        [&] { ++confirms; });
    EXPECT_EQ(dialog->txtButton->text, "Agree");
    EXPECT_TRUE(dialog->iconReduel->activeSelf());
    // A refusal must be answered by its own control, not by the background.
    EXPECT_FALSE(dialog->btnPanelClose->interactable);
    dialog->OnButtonClose();
    EXPECT_EQ(refusals, 1);
    // Still 1 from the first showing, so closing ran the refusal and not the confirmation.
    EXPECT_EQ(confirms, 1);
}

}  // namespace
