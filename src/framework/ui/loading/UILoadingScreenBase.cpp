#include "framework/ui/loading/UILoadingScreenBase.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace Quofen {

void UILoadingScreenBase::Show(std::function<void()> onClose, float timeCountdownShow, bool isDisplayTimeClose) {
    m_onClose = std::move(onClose);
    m_timeCountdownShow = timeCountdownShow;
    m_isDisplayTimeClose = isDisplayTimeClose;
}

void UILoadingScreenBase::Close() {
    // Taken out first: the action may show the overlay again with a new one.
    auto action = std::exchange(m_onClose, nullptr);
    if (action) action();
    HideUI();
}

void UILoadingScreenBase::HideUI() { gameObject()->SetActive(false); }

}  // namespace Quofen
