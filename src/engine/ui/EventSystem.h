#pragma once
// Routes pointers to the UI: each touch (the mouse is finger 0) goes to the
// topmost raycast target under it, across canvases in sorting order, skipping
// what masks hide and what canvas groups stop. Handlers are looked up from
// the hit object upwards: down/up/click go to the pressed handler, a move past
// the drag threshold hands the pointer to the nearest drag handler (and
// cancels the click). Runs right after input each frame; one per App, made
// when the first canvas wakes.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace engine::ui {

class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int sortingOrder = 0;
};

class EventSystem {
public:
    // The running App's event system (made on first use).
    static EventSystem* current();
    // Makes sure the running App has one (canvases call this when they wake).
    static void EnsureRunning();

    bool enabled = true;
    float pixelDragThreshold = 10;

    // Graphics under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    GameObject* RaycastTopmost(Vector2 screen) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* go);

    // One frame of pointer processing (the App's hook calls it).
    void Process();

private:
    void PressBegan(PointerEventData& e);
    void PressMoved(PointerEventData& e);
    void PressEnded(PointerEventData& e);
    std::map<int, PointerEventData> m_pointers;
    Ref<GameObject> m_selected;
};

}  // namespace engine::ui
