#pragma once
// The transform of every UI object: a rectangle placed by anchors in its
// parent's rectangle. localPosition stays the one truth for where the pivot
// sits (so plain transform tweens and world positions keep working); the
// anchored position is read and written through it, and when the anchors'
// reference point moves (the parent was resized, anchors or pivot changed)
// the position follows, keeping the anchored position.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class Canvas;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in local units, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }

    // Convenience setters for building screens in code.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    // Anchors at one point of the parent, a fixed size, the pivot at that point too.
    void Place(Vector2 anchorAndPivot, Vector2 anchored, Vector2 size);
    // Fills the parent, inset by the given margins (left, right, top, bottom).
    void Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners. For screen-space overlay
    // canvases world units are screen pixels.
    Rect GetWorldRect() const;
    // The same in screen pixels whatever the canvas's render mode.
    Rect GetScreenRect() const;
    // Screen point -> point in this rectangle's local space (relative to the pivot).
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The canvas this rectangle draws on (nearest Canvas above, or on itself).
    Canvas* canvas() const;

    bool IsRectTransform() const override { return true; }
    void OnParentChanged() override;

    // Brings localPosition in line with the anchors' reference point, for this
    // rectangle and every rectangle above it.
    void SyncUp() const;

private:
    void SyncSelf() const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    mutable Vector2 m_lastRef;
    mutable bool m_refValid = false;
};

}  // namespace engine::ui
