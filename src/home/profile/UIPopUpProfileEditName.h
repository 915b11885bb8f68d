#pragma once
// The edit-name dialog of the profile: the name as typed, kept to ASCII
// letters and digits up to the maximum length, saved locally and, when the
// game server is ready, as the account's display name.
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine::ui {
class InputField;
}

namespace Quofen::Tessiro::UI {

class UIPopUpProfileEditName : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI_PopUp_ProfileEditName";

    engine::Ref<engine::ui::InputField> m_displayNameInputField;
    int32_t m_maxLength = 16;

    // The letters and digits of `value` in order (every other byte, so every
    // byte of a non-ASCII character, dropped), cut to `maxLength`.
    static std::string FilterName(const std::string& value, int32_t maxLength);

    void Start() override;
    void UpdateView() override;
    void DoFilterInput(const std::string& newValue);
    void OnButtonSave();
};

}  // namespace Quofen::Tessiro::UI
