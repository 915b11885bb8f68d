/*
 * Connects the popup's buttons and review field to RateUsActions, which decides what each press
 * does and is built with this popup as its view. ShowNotification is part of that view and opens
 * the shared notification dialog.
 */
#include "framework/ui/popup/UIPopUpRateUs.h"

#include "engine/ui/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "framework/config/ScriptLocalization.h"
#include "framework/ui/popup/UIPopUpManager.h"

namespace Quofen {

void UIPopUpRateUs::Start() {
    // The base wires the close button, so it must run too.
    UIPopUp::Start();
    for (int i = 0; i < static_cast<int>(m_btnStars.size()); ++i)
        if (engine::ui::Button* star = m_btnStars[i].Get())
            star->onClick.AddListener(this, [this, i] { m_actions.OnButtonStar(i + 1); });
    if (engine::ui::Button* b = m_btnNever.Get()) b->onClick.AddListener(this, [this] { m_actions.OnButtonNever(); });
    if (engine::ui::Button* b = m_btnCancel.Get()) b->onClick.AddListener(this, [this] { m_actions.OnButtonCancel(); });
    if (engine::ui::Button* b = m_btnSubmit.Get()) b->onClick.AddListener(this, [this] { m_actions.OnButtonSubmit(); });
    if (engine::ui::InputField* field = m_inputReview.Get())
        field->onValueChanged.AddListener(this, [this](const std::string& text) { m_actions.OnReviewChanged(text); });
}

void UIPopUpRateUs::ShowNotification(const std::string& titleTerm, const std::string& textTerm) {
    // Both terms are looked up before the dialog gets them, and no action follows its closing.
    // Without a manager nothing is shown.
    if (UIPopUpManager* manager = UIPopUpManager::Instance())
        manager->CreateNotificationPopUp(ScriptLocalization::Get(titleTerm), ScriptLocalization::Get(textTerm), nullptr);
}

}  // namespace Quofen
