/*
 * Fills the battle dialog for one request and runs that request's action after a press. The
 * manager reuses a single dialog, so SetUp has to set every part again, including the look and
 * both actions. The button handlers close the dialog first and then run their action.
 */
#include "framework/ui/popup/UI_PopUp_PvPNotification.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"

namespace Quofen {

void UI_PopUp_PvPNotification::Start() {
    UIPopUp::Start();
    if (engine::ui::Button* b = btnConfirm.Get()) b->onClick.AddListener(this, [this] { OnButtonConfirm(); });
    if (engine::ui::Button* b = btnPanelClose.Get()) b->onClick.AddListener(this, [this] { OnButtonClose(); });
}

void UI_PopUp_PvPNotification::SetUp(const std::string& title, const std::string& msg,
                                     const std::string& buttonName, bool isButtonPurple, bool isReduel,
                                     std::function<void()> refuse, std::function<void()> confirm) {
    if (engine::ui::Text* t = txtTitle.Get()) t->SetText(title);
    if (engine::ui::Text* t = txtMsg.Get()) t->SetText(msg);
    // An empty name gives "OK", so the label of an earlier request never lingers.
    if (engine::ui::Text* t = txtButton.Get()) t->SetText(buttonName.empty() ? DEFAULT_BUTTON : buttonName);
    if (engine::ui::Button* b = btnConfirm.Get()) {
        auto* image = b->gameObject()->GetComponent<engine::ui::Image>();
        const auto& sprite = isButtonPurple ? sprPurple : sprGreen;
        // Without a sprite for the chosen look the button keeps its present image, and only the
        // tints below tell green from purple.
        if (image && sprite) {
            image->sprite = sprite;
            image->SetNativeSize();
        }
        // The button's own image is its darker bottom edge; the face is its target.
        const engine::Color face = isButtonPurple ? colorPurple : colorGreen;
        if (image) image->color = engine::ui::UiStyle::Darker(face, 0.22f);
        if (engine::ui::Graphic* g = b->targetGraphic.Get()) g->color = face;
    }
    // Both are replaced even when empty, since the handlers do not clear them and an earlier
    // request's action would otherwise remain.
    actionRefuse = std::move(refuse);
    actionConfirm = std::move(confirm);
    // Tests the member because refuse has just been moved from. With a refuse action set, a press
    // on the background does nothing.
    if (engine::ui::Button* b = btnPanelClose.Get()) b->interactable = !actionRefuse;
    if (engine::GameObject* icon = iconReduel.Get()) icon->SetActive(isReduel);
}

void UI_PopUp_PvPNotification::OnButtonConfirm() {
    // Closing comes first: if the action opens this dialog again, a later close would hide the new
    // request.
    ClosePopUp(true, false);
    // A copy runs: the action may open this dialog again and replace it.
    if (auto action = actionConfirm) action();
}

void UI_PopUp_PvPNotification::OnButtonClose() {
    ClosePopUp(true, false);
    if (auto action = actionRefuse) action();
}

}  // namespace Quofen
