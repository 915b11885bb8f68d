#pragma once
// What the framework's popups ask of the popup that shows them: closing,
// and the notification popup with two localisation terms. The popup
// framework's popup takes this role; tests record the calls.
#include <string>

namespace Quofen {

class IPopUpView {
public:
    virtual ~IPopUpView() = default;
    virtual void ClosePopUp(bool hasSound) = 0;
    virtual void ShowNotification(const std::string& titleTerm, const std::string& textTerm) = 0;
};

}  // namespace Quofen
