/*
 * Moves a content rectangle inside a view by writing its anchored position. UpdateBounds measures
 * both in the view's local space, and CalculateOffset tells how far the content must shift to
 * close a gap at an edge. The drag handlers place the content from the pointer, while LateUpdate
 * applies spring, glide or clamping when no drag is on, and derives velocity during one.
 * LateUpdate also compares bounds and position with the last recorded ones and raises
 * onValueChanged, so moves made from code are reported there too. Bounds must be fresh before an
 * offset is worked out from them.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Moves current towards target like a damped spring and updates velocity for the next call. The
// polynomial in e approximates exponential decay, which keeps the step stable when dt is large.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the step reaches or passes the target from the side it started on; it then lands
    // exactly there with no speed left.
    if ((original - current > 0) == (out > original)) {
        out = original;
        velocity = dt > 0 ? (out - original) / dt : 0;
    }
    return out;
}

float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->transformAs<RectTransform>();
}

float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result rises ever more slowly and stays below viewSize. For 100 over in a view of 200,
    // 100 * 0.55 / 200 = 0.275, and (1 - 1 / 1.275) * 200 shows about 43.
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.f : 1.f);
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (auto& w : corners) {
        // Going through world corners takes the content's scale and rotation into account; the
        // result is the box around all four corners.
        Vector3 l = v->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = viewRect();
    if (!v) return;
    Rect vr = v->rect();
    m_viewBounds = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    RectTransform* c = content.Get();
    if (!c) {
        m_contentBounds = {};
        return;
    }
    Bounds b = ContentBoundsInView();
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vector2 size = b.size(), centre = (b.min + b.max) * 0.5f;
    Vector2 excess = m_viewBounds.size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (c->pivot.x - 0.5f);
        size.x = m_viewBounds.size().x;
    }
    if (excess.y > 0) {
        // Keeps the pivot's edge in place while the box grows. Content 60 high in a view of 100
        // with pivot y 1 has an excess of 40, so the centre drops 20 and the top edge stays where
        // it was.
        centre.y -= excess.y * (c->pivot.y - 0.5f);
        size.y = m_viewBounds.size().y;
    }
    m_contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction to add after a move by delta, or zero on an axis with no gap. If the view
// starts at x 0 and the content's left edge would land at 10, the offset is -10. The 0.001 margin
// ignores rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = m_contentBounds.min, mx = m_contentBounds.max;
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = m_viewBounds.max.x - mx.x, minOffset = m_viewBounds.min.x - mn.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = m_viewBounds.max.y - mx.y, minOffset = m_viewBounds.min.y - mn.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // An axis that is switched off keeps its current value, whatever the caller worked out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

// Stops a glide as soon as a drag becomes possible, before one has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    m_pointerStartLocal = {};
    viewRect()->ScreenPointToLocal(e.position, m_pointerStartLocal);
    m_contentStartPosition = content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!viewRect()->ScreenPointToLocal(e.position, local)) return;
    UpdateBounds();
    // Measured from where the drag began, not from the last event, so stretch and clamping don't
    // add up and the content returns with the pointer.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge; in elastic mode the lines below then let part of
    // the overshoot show again.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnDisable() {
    m_dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({0, 0});
    if (!m_dragging && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float speed = Axis(velocity, a);
                // The spring's target is the current position plus the offset, which is the edge
                // itself. It uses velocity as its own state, so a fling past the edge runs
                // smoothly into the pull back.
                Axis(position, a) = SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second however many frames that took.
                Axis(velocity, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(Axis(velocity, a)) < 1) Axis(velocity, a) = 0;
                Axis(position, a) += Axis(velocity, a) * dt;
            } else {
                Axis(velocity, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The glide may have crossed an edge in this step, so the offset is taken again for
            // the proposed position.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0) {
        // Needs m_prevPosition from the last pass, so it must come before the update below.
        // Blending evens out jerky input: at 60 frames a second each frame adds a sixth of the new
        // speed.
        Vector2 fresh = (c->anchoredPosition() - m_prevPosition) / dt;
        velocity = Vector2::Lerp(velocity, fresh, std::min(1.0f, dt * 10));
    }
    if (!m_hasPrev || m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
        c->anchoredPosition() != m_prevPosition) {
        // The first pass only records the state and raises no event. Recording comes before the
        // event, so a move made by a listener is noticed next time.
        bool first = !m_hasPrev;
        m_prevPosition = c->anchoredPosition();
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
        m_hasPrev = true;
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float content = Axis(m_contentBounds.size(), a), view = Axis(m_viewBounds.size(), a);
        // Content that fits has nothing to scroll, and dividing by its near-zero excess would blow
        // up, so the result is just 0 or 1.
        if (content <= view + 0.001f) Axis(out, a) = Axis(m_viewBounds.min, a) > Axis(m_contentBounds.min, a) ? 1.f : 0.f;
        else Axis(out, a) = (Axis(m_viewBounds.min, a) - Axis(m_contentBounds.min, a)) / (content - view);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedAxis(v.x, 0);
    SetNormalizedAxis(v.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value)) return;
    UpdateBounds();
    float hidden = Axis(m_contentBounds.size(), axis) - Axis(m_viewBounds.size(), axis);
    // The inverse of normalizedPosition. With the view from 0 to 100 and content 300 long, 200 is
    // hidden, so 0.75 puts the content's lower edge at -150. Values outside 0..1 are not clamped.
    float wantMin = Axis(m_viewBounds.min, axis) - value * hidden;
    float shift = wantMin - Axis(m_contentBounds.min, axis);
    if (std::fabs(shift) > 0.01f) {
        // Content sits directly in the viewport, so view units are its parent's units.
        Vector2 p = c->anchoredPosition();
        Axis(p, axis) += shift;
        c->SetAnchoredPosition(p);
        Axis(velocity, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine::ui
