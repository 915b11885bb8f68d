/*
 * Sets the scaler's match once, on waking, from the screen size at that moment, unless the manual
 * flag is set.
 */
#include "framework/ui/layout/CanvasAutoScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace Quofen {

bool CanvasAutoScaler::MatchFor(float width, float height, float& match) const {
    // Negated comparisons also turn away not-a-number sizes.
    if (!(width > 0) || !(height > 0)) return false;
    const float ratio = height / width;
    if (!std::isfinite(ratio)) return false;
    // 1536 by 2048 gives about 1.33, a tablet; exactly 1.6 counts as mobile.
    match = ratio < TABLET_RATIO ? m_scaleTablet : m_scaleMobile;
    return true;
}

void CanvasAutoScaler::Awake() {
    if (m_isManualScale) return;
    auto* scaler = gameObject()->GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    float match = 0;
    if (MatchFor(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), match))
        scaler->matchWidthOrHeight = match;
}

}  // namespace Quofen
