/*
 * Wires the close button at the first start, refreshes the popup and reports it on each enable,
 * and closes it through the scene's manager.
 */
#include "framework/ui/popup/UIPopUp.h"

#include "engine/ui/Button.h"
#include "framework/ui/UISeams.h"
#include "framework/ui/popup/UIPopUpManager.h"

namespace Quofen {

void UIPopUp::Start() {
    if (engine::ui::Button* close = m_btnClosePopUp.Get()) {
        close->onClick.AddListener(this, [this] { OnButtonClosePopUp(); });
    }
}

void UIPopUp::OnEnable() {
    UpdateView();
    TrackingShowPopup();
}

void UIPopUp::ClosePopUp(bool hasSound, bool /*closeByButtonBack*/) {
    if (hasSound) UISeams::CallPlayButtonSound();
    // The manager also takes down the black background once no popup is left active; without a
    // manager the popup stays visible.
    if (UIPopUpManager* manager = UIPopUpManager::Instance()) manager->DisablePopUp(gameObject());
    TrackingClosePopup();
}

void UIPopUp::OnButtonClosePopUp() { ClosePopUp(true, false); }

}  // namespace Quofen
