#pragma once
// One pointer's state as the event system hands it to handlers, and the
// handler interfaces a component implements to receive pointer events.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, y up
    Vector2 delta;          // since the last event
    Vector2 pressPosition;  // where the pointer went down
    Ref<GameObject> pointerEnter;  // what the pointer is over
    Ref<GameObject> pointerPress;  // what took the press
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;   // what takes the drag
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;
    int clickCount = 0;
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
