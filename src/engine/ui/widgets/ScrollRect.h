#pragma once
// A scroll view: dragging moves the content inside the viewport; released,
// it glides on (inertia, slowing by decelerationRate per second) and springs
// back from beyond its edges (elastic), or stops at them (clamped). Runs on
// unscaled time, so lists scroll while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity;
    // The normalised position whenever content, view or position changed.
    UiEvent<Vector2> onValueChanged;

    // 0..1 on each axis: x 0 = left edge shown, y 0 = bottom edge shown.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return m_dragging; }
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    // How far an overstretch of `over` shows when the view is `viewSize` long.
    static float RubberDelta(float over, float viewSize);

protected:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);

    Bounds m_viewBounds, m_contentBounds;
    bool m_dragging = false;

private:
    Bounds ContentBoundsInView() const;
    Vector2 m_pointerStartLocal;
    Vector2 m_contentStartPosition;
    Vector2 m_prevPosition;
    Bounds m_prevViewBounds, m_prevContentBounds;
    bool m_hasPrev = false;
};

}  // namespace engine::ui
