#pragma once
// A popup that points to a newer game; nothing opens it in this build.
#include "framework/config/IPopUpView.h"

namespace Quofen {

class UpdateGameActions {
public:
    explicit UpdateGameActions(IPopUpView& view) : m_view(view) {}

    void TrackingShowPopup();
    void TrackingClosePopup();
    // Opens the remote new game's address when it is a store page or https.
    void OnButtonUpdate();

private:
    IPopUpView& m_view;
};

}  // namespace Quofen
