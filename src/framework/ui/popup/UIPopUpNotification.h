#pragma once
// The shared title-and-message dialog. Its action runs on closing, however it
// is closed (its button, the back key, the manager).
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine::ui {
class Text;
}

namespace Quofen {

class UIPopUpNotification : public UIPopUp {
public:
    engine::Ref<engine::ui::Text> m_txtTitle;
    engine::Ref<engine::ui::Text> m_txtDescription;
    std::function<void()> OnButtonConfirmed;

    void SetUp(const std::string& title, const std::string& description, std::function<void()> action);
    // The action runs once per SetUp: a popup closed again while already
    // hidden does not repeat it.
    void ClosePopUp(bool hasSound, bool closeByButtonBack) override;
};

}  // namespace Quofen
