#include "framework/ui/layout/UICameraManager.h"

#include "engine/core/Screen.h"

namespace Quofen {

void UICameraManager::Awake() {
    TargetRatio = m_targetScreenHeight / m_targetScreenWidth;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // A minimised window reports 0: leave the ratio unset rather than divide.
    if (w > 0) CurrentRatio = static_cast<float>(h / w);
}

}  // namespace Quofen
