/*
 * Works out a sprite's size in world units and the rectangle it covers.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vector2 SpriteRenderer::LocalSize() const {
    if (sprite && drawMode == SpriteDrawMode::Simple && sprite->pixelsPerUnit > 0)
        return {sprite->width / sprite->pixelsPerUnit, sprite->height / sprite->pixelsPerUnit};
    return size;
}

Rect SpriteRenderer::WorldBounds() const {
    Vector2 local = LocalSize();
    Vector3 s = transform()->lossyScale();
    float w = local.x * s.x, h = local.y * s.y;
    float px = sprite ? sprite->pivotX : 0.5f, py = sprite ? sprite->pivotY : 0.5f;
    Vector3 p = transform()->position();
    // The pivot is a fraction of the scaled size: width 4, pivot 0.25 and position 10 put the left
    // edge at 9.
    return {p.x - px * w, p.y - py * h, w, h};
}

}  // namespace engine
