/*
 * Places a rectangle from its anchors, pivot and size, and keeps localPosition in step with them.
 * The anchored position isn't stored: it is localPosition minus the reference point remembered in
 * m_lastRef. Anchors, pivot and sizes are plain fields that notify nobody when written, so methods
 * that depend on the position run SyncUp first, which shifts localPosition by however far the
 * reference has moved. World and screen queries then build on rect() and the synced transform.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// A root, or a child of a plain Transform, measures against a default Rect. For a RectTransform
// parent this recurses upward through rect(), so sizes are worked out afresh on each call.
Rect RectTransform::ParentRect() const {
    Transform* p = parent();
    if (!p) return {};
    if (auto* rp = dynamic_cast<RectTransform*>(p)) return rp->rect();
    return {};
}

// The pivot picks the point between the two anchors. With a parent 200 wide whose rect starts at
// -100, anchors 0 to 1 and pivot 0.25, the reference is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::SyncSelf() const {
    Vector2 ref = AnchorReference();
    auto* self = const_cast<RectTransform*>(this);
    if (!m_refValid) {
        // A fresh rectangle treats the position it was given as anchored.
        self->localPosition.x += ref.x;
        self->localPosition.y += ref.y;
    } else if (ref.x != m_lastRef.x || ref.y != m_lastRef.y) {
        self->localPosition.x += ref.x - m_lastRef.x;
        self->localPosition.y += ref.y - m_lastRef.y;
    }
    m_lastRef = ref;
    m_refValid = true;
}

// Ancestors go first, so that by the end the whole chain of local positions is current for world
// conversions.
void RectTransform::SyncUp() const {
    if (auto* rp = dynamic_cast<RectTransform*>(parent())) rp->SyncUp();
    SyncSelf();
}

void RectTransform::OnParentChanged() {
    // SetParent already chose the local position (kept or world-preserving);
    // only the reference point is new.
    if (auto* rp = dynamic_cast<RectTransform*>(parent())) rp->SyncUp();
    // Records the new reference without shifting localPosition; leaving the old one would make the
    // next sync add the difference and move the object.
    m_lastRef = AnchorReference();
    m_refValid = true;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncUp();
    return {localPosition.x - m_lastRef.x, localPosition.y - m_lastRef.y};
}

// Syncing first refreshes m_lastRef, so anchors, pivot and parent changes made just before the
// call are taken into account.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncUp();
    localPosition.x = m_lastRef.x + v.x;
    localPosition.y = m_lastRef.y + v.y;
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size 100
// and anchored 0, going from -50 to -30 gives d = 20, size 80 and anchored 10, so the far edge
// stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Vector2 a = anchoredPosition();
    sizeDelta -= d;
    SetAnchoredPosition({a.x + d.x * (1 - pivot.x), a.y + d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Vector2 a = anchoredPosition();
    sizeDelta += d;
    SetAnchoredPosition({a.x + d.x * pivot.x, a.y + d.y * pivot.y});
}

// sizeDelta is added to the span between the anchors: a 1080 wide parent, anchors 0 to 1 and
// sizeDelta -40 give 1040. With equal anchors it is the size itself.
Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::Place(Vector2 ap, Vector2 anchored, Vector2 size) {
    anchorMin = anchorMax = pivot = ap;
    sizeDelta = size;
    SetAnchoredPosition(anchored);
}

void RectTransform::Stretch(float left, float right, float top, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With stretched anchors offsetMin = (left, bottom), offsetMax = (-right, -top).
    sizeDelta = {-(left + right), -(top + bottom)};
    // Left 20, right 60 and pivot 0.5 give sizeDelta -80 and anchored 20 - 40 = -20, which puts
    // offsetMin at 20 and offsetMax at -60.
    SetAnchoredPosition({left + sizeDelta.x * pivot.x, bottom + sizeDelta.y * pivot.y});
}

// Solves rect() for sizeDelta. The anchored position is untouched, so the rectangle grows or
// shrinks around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect pr = ParentRect();
    if (axis == RectAxis::Horizontal) sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    bool fromMax = edge == RectEdge::Right || edge == RectEdge::Top;
    float anchor = fromMax ? 1.f : 0.f;
    Vector2 a = anchoredPosition();
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        // Insets count inward, hence the minus at the right edge: inset 10, size 100 and pivot 0.5
        // give -60, leaving the right side 10 inside the parent. The other axis keeps its value in
        // a.
        a.x = fromMax ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        a.y = fromMax ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
    }
    SetAnchoredPosition(a);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    SyncUp();
    Rect r = rect();
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::GetWorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 p[4] = {c[0], c[1], c[2], c[3]};
    return Rect::Bounds(p);
}

Rect RectTransform::GetScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Canvas* cv = canvas();
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = cv ? cv->WorldToScreen(c[i]) : Vector2(c[i]);
    return Rect::Bounds(p);
}

// Returns false with local untouched when the inverse gives no finite point; for a zero world
// scale local is written but the result is still false.
bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    SyncUp();
    Canvas* cv = canvas();
    Vector3 world = cv ? cv->ScreenToWorld(screen) : Vector3(screen);
    Vector3 l = InverseTransformPoint(world);
    if (!std::isfinite(l.x) || !std::isfinite(l.y)) return false;
    local = {l.x, l.y};
    Vector3 s = lossyScale();
    return s.x != 0 && s.y != 0;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 l;
    if (!ScreenPointToLocal(screen, l)) return false;
    return rect().Contains(l);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine::ui
