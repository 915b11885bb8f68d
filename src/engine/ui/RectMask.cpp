/*
 * Gives a mask's screen area and point test from its object's RectTransform; without one, the area
 * is a default Rect and no point is inside.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect RectMask::ScreenRect() const {
    auto* rt = gameObject()->transformAs<RectTransform>();
    return rt ? rt->GetScreenRect() : Rect{};
}

bool RectMask::Contains(Vector2 screen) const {
    auto* rt = gameObject()->transformAs<RectTransform>();
    return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace engine::ui
