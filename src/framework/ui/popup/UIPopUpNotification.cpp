#include "framework/ui/popup/UIPopUpNotification.h"

#include <utility>

#include "engine/ui/Text.h"

namespace Quofen {

void UIPopUpNotification::SetUp(const std::string& title, const std::string& description,
                                std::function<void()> action) {
    if (engine::ui::Text* t = m_txtTitle.Get()) t->SetText(title);
    if (engine::ui::Text* t = m_txtDescription.Get()) t->SetText(description);
    OnButtonConfirmed = std::move(action);
}

void UIPopUpNotification::ClosePopUp(bool hasSound, bool /*closeByButtonBack*/) {
    UIPopUp::ClosePopUp(hasSound, false);
    // Taken out before it runs, so an action that closes the popup again (or
    // opens a new notification) cannot run twice or be lost.
    if (auto action = std::exchange(OnButtonConfirmed, nullptr)) action();
}

}  // namespace Quofen
