/*
 * Lets the player type a new profile name and saves it. Start wires each change of the input field
 * to DoFilterInput, which writes the allowed part back, and OnButtonSave takes the field's text as
 * it then stands. The save ends by posting User_ChangeName, on which an open profile redraws its
 * name.
 */
#include "home/profile/UIPopUpProfileEditName.h"

#include <algorithm>

#include "engine/ui/widgets/InputField.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/IBackendClient.h"
#include "framework/ports/Port.h"
#include "gamedata/config/TessiroEventID.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen::Tessiro::UI {

std::string UIPopUpProfileEditName::FilterName(const std::string& value, int32_t maxLength) {
    std::string kept;
    for (char c : value)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) kept.push_back(c);
    // A negative maximum counts as 0, since cast to size_t it would become a huge limit. With a
    // maximum of 16, 20 kept characters are cut to 16 and 5 stay 5.
    kept.resize(std::min<size_t>(kept.size(), static_cast<size_t>(std::max(maxLength, 0))));
    return kept;
}

void UIPopUpProfileEditName::Start() {
    UIPopUp::Start();
    if (auto* input = m_displayNameInputField.Get())
        input->onValueChanged.AddListener(this, [this](const std::string& value) { DoFilterInput(value); });
}

void UIPopUpProfileEditName::UpdateView() {
    if (auto* input = m_displayNameInputField.Get()) input->SetText(ProfileManager::Instance()->Name());
}

void UIPopUpProfileEditName::DoFilterInput(const std::string& newValue) {
    auto* input = m_displayNameInputField.Get();
    if (!input) return;
    const std::string filtered = FilterName(newValue, m_maxLength);
    // Set without notifying, so the correction does not call this handler again: "Ann-1" becomes
    // "Ann1" in one pass.
    if (filtered != input->text()) input->SetTextWithoutNotify(filtered);
}

void UIPopUpProfileEditName::OnButtonSave() {
    auto* input = m_displayNameInputField.Get();
    const std::string name = input ? input->text() : std::string();
    // The backend client refreshes its cached account once the server took
    // the name; a refusal leaves the local name in place.
    auto& backend = Port<IBackendClient>::Get();
    if (backend.IsReady()) backend.UpdateUserDisplayName(name, {}, {});
    ProfileManager::Instance()->SetName(name);
    EventDispatcher::Instance()->PostEvent(std::string(TessiroEventID::User_ChangeName));
    ClosePopUp(true, false);
}

}  // namespace Quofen::Tessiro::UI
