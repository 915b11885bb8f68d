/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Pointer
 * presses and drags become a fraction of the track, which passes through SetNormalizedValue to
 * Set, where all value changes are clamped, rounded if asked and reported. LateUpdate draws again,
 * so a changed range or direction shows without a new value.
 */
#include "engine/ui/widgets/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also works when maxValue is below minValue, since both differences then change sign.
    return Mathf::Clamp01((m_value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != m_value;
    m_value = v;
    // Drawn even when the value is unchanged; only the event depends on a change.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.Get()) {
        Vector2 mn = f->anchorMin, mx = f->anchorMax;
        // The fill grows from the starting edge. At n = 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed.
        setAxis(mn, reversed ? 1 - n : 0);
        setAxis(mx, reversed ? 1 : n);
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (RectTransform* h = handleRect.Get()) {
        Vector2 mn = h->anchorMin, mx = h->anchorMax;
        float at = reversed ? 1 - n : n;
        setAxis(mn, at);
        setAxis(mx, at);
        h->anchorMin = mn;
        h->anchorMax = mx;
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    // Anchors are fractions of the parent, so measuring the pointer in the fill's parent makes the
    // fill end under it.
    RectTransform* area = fillRect ? dynamic_cast<RectTransform*>(fillRect->parent()) : nullptr;
    if (!area) area = rectTransform();
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(e.position, local)) return;
    Rect r = area->rect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float len = vertical ? r.height : r.width;
    if (len <= 0) return;
    // Subtracting the rect's own origin makes the fraction independent of the pivot;
    // SetNormalizedValue clamps pointers beyond either end.
    float n = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

}  // namespace engine::ui
