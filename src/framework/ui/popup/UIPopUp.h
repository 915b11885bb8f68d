#pragma once
// Base of every dialog. A popup is made once per scene and then shown and
// hidden again and again, so each showing refreshes it (UpdateView) instead
// of rebuilding it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
}

namespace Quofen {

class UIPopUp : public engine::Behaviour {
public:
    // Template-set; wired to OnButtonClosePopUp at the first start.
    engine::Ref<engine::ui::Button> m_btnClosePopUp;

    // Subclasses that override these call the base first.
    void Start() override;
    void OnEnable() override;

    virtual void UpdateView() {}
    virtual void ClosePopUp(bool hasSound, bool closeByButtonBack);
    virtual void TrackingShowPopup() {}
    virtual void TrackingClosePopup() {}

    void OnButtonClosePopUp();
};

}  // namespace Quofen
