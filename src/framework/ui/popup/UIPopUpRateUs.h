#pragma once
// The rate-us popup: five stars, a feedback box with Submit, Cancel and a
// "never ask again" button. Its choices are RateUsActions'.
#include <array>

#include "engine/core/Object.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/IPopUpView.h"
#include "framework/config/RateUsActions.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace Quofen {

class UIPopUpRateUs : public UIPopUp, private IPopUpView {
public:
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_RATE_US;

    // Template-set.
    std::array<engine::Ref<engine::ui::Button>, 5> m_btnStars;
    engine::Ref<engine::ui::Button> m_btnNever;
    engine::Ref<engine::ui::Button> m_btnCancel;
    engine::Ref<engine::ui::Button> m_btnSubmit;
    engine::Ref<engine::ui::InputField> m_inputReview;

    void Start() override;
    void TrackingShowPopup() override { m_actions.TrackingShowPopup(); }
    void TrackingClosePopup() override { m_actions.TrackingClosePopup(); }
    using UIPopUp::ClosePopUp;

    RateUsActions& Actions() { return m_actions; }

private:
    void ClosePopUp(bool hasSound) override { UIPopUp::ClosePopUp(hasSound, false); }
    // The notification popup with the terms' texts.
    void ShowNotification(const std::string& titleTerm, const std::string& textTerm) override;

    RateUsActions m_actions{*this};
};

}  // namespace Quofen
