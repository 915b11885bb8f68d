#pragma once
// The popup that points to a newer game: one Update button and a close
// button. Its choices are UpdateGameActions'.
#include "engine/core/Object.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/IPopUpView.h"
#include "framework/config/UpdateGameActions.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine::ui {
class Button;
}

namespace Quofen {

class UIPopUpUpdateGame : public UIPopUp, private IPopUpView {
public:
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_UPDATE_GAME;

    // Template-set.
    engine::Ref<engine::ui::Button> m_btnUpdate;

    void Start() override;
    void TrackingShowPopup() override { m_actions.TrackingShowPopup(); }
    void TrackingClosePopup() override { m_actions.TrackingClosePopup(); }
    using UIPopUp::ClosePopUp;

private:
    void ClosePopUp(bool hasSound) override { UIPopUp::ClosePopUp(hasSound, false); }
    void ShowNotification(const std::string&, const std::string&) override {}

    UpdateGameActions m_actions{*this};
};

}  // namespace Quofen
