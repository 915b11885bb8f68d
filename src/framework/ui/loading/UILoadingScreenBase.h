#pragma once
// Common part of the overlays that cover a wait for an ad: the close action
// runs once, whichever way the overlay closes first.
#include <functional>

#include "engine/core/Behaviour.h"

namespace Quofen {

class UILoadingScreenBase : public engine::Behaviour {
public:
    virtual void Show(std::function<void()> onClose, float timeCountdownShow, bool isDisplayTimeClose);
    virtual void Close();
    virtual void HideUI();

    float TimeCountdownShow() const { return m_timeCountdownShow; }
    bool IsDisplayTimeClose() const { return m_isDisplayTimeClose; }

protected:
    std::function<void()> m_onClose;
    float m_timeCountdownShow = 0;
    bool m_isDisplayTimeClose = false;
};

}  // namespace Quofen
