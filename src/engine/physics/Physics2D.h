#pragma once
// Axis-aligned box colliders and the line cast the touch hit test uses.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset;
    bool enabled = true;
    // The box in world space (follows the hierarchy, parent scale included).
    Rect WorldBounds() const;
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector2 point;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    // The first collider on the segment a->b whose object's layer is in the
    // mask; inactive objects and disabled colliders are never hit.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = AllLayers);
};

}  // namespace engine
