/*
 * Shifts its object once at start by an amount taken from the canvas height and the notch inset.
 */
#include "home/widgets/UIFlexible.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UISeams.h"
#include "home/widgets/UIFixNotchManager.h"

namespace Quofen::Orsolin {

float UIFlexible::Extra(float canvasHeight, float safeAreaTop) {
    // A canvas of 2400 with an inset of 80 gives (2400 - 1920 - 80) / 4 = 100. A shorter canvas
    // gives a negative value, which reverses the move.
    const float extra = (canvasHeight - REFERENCE_HEIGHT - safeAreaTop) * 0.25f;
    return std::isfinite(extra) ? extra : 0.0f;
}

void UIFlexible::Start() {
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    const auto* notch = UI::UIFixNotchManager::TryGetInstance();
    const float extra = Extra(UISeams::GetCanvasHeight(), notch ? notch->SafeAreaTop() : 0.0f);
    const float dy = rt->position().y > 0 ? -extra : extra;
    rt->SetAnchoredPositionY(rt->anchoredPosition().y + dy);
}

}  // namespace Quofen::Orsolin
