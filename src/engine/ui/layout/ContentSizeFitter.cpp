/*
 * Gathers the largest preferred and minimum sizes reported by the other layout elements on the
 * same object, then resizes the rectangle on each axis according to its fit mode.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetLayout() {
    auto* rt = gameObject()->transformAs<RectTransform>();
    if (!rt) return;
    // Starting at -1 keeps an axis for which no size is reported negative, and fit then leaves
    // that side alone; a reported 0 is still applied.
    Vector2 preferred{-1, -1}, minimum{-1, -1};
    for (auto& c : gameObject()->components()) {
        if (c.get() == this) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            Vector2 p = e->LayoutPreferredSize(), m = e->LayoutMinSize();
            preferred = {std::max(preferred.x, p.x), std::max(preferred.y, p.y)};
            minimum = {std::max(minimum.x, m.x), std::max(minimum.y, m.y)};
        }
    }
    auto fit = [&](FitMode mode, RectAxis axis, float pref, float min) {
        float v = mode == FitMode::PreferredSize ? pref : mode == FitMode::MinSize ? min : -1;
        if (v >= 0) rt->SetSizeWithCurrentAnchors(axis, v);
    };
    fit(horizontalFit, RectAxis::Horizontal, preferred.x, minimum.x);
    fit(verticalFit, RectAxis::Vertical, preferred.y, minimum.y);
}

}  // namespace engine::ui
