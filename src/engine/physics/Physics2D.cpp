/*
 * Finds the nearest box collider a line segment touches. Linecast goes through the colliders,
 * filters them by enabled flag and layer, and tests the segment against each one's world-space
 * box, keeping the smallest entry fraction.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>
#include <limits>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {

Rect BoxCollider2D::WorldBounds() const {
    Vector3 center = transform()->TransformPoint(Vector3(offset));
    Vector3 s = transform()->lossyScale();
    // A mirrored object has a negative scale; fabs keeps the width and height positive so that the
    // minimum edges stay below the maximum ones.
    float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    return {center.x - w / 2, center.y - h / 2, w, h};
}

namespace {
// Slab test: the fraction along a->b where the segment enters the box.
bool SegmentEntersBox(Vector2 a, Vector2 b, const Rect& r, float& tEnter) {
    // The part of the segment inside every slab so far. From (0,0) to (10,0) against x 4..6, y
    // -1..1, x narrows it to 0.4..0.6 and y leaves it, so tEnter is 0.4. A start inside the box
    // gives 0.
    float t0 = 0, t1 = 1;
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float o[2] = {a.x, a.y};
    const float lo[2] = {r.xMin(), r.yMin()};
    const float hi[2] = {r.xMax(), r.yMax()};
    for (int i = 0; i < 2; ++i) {
        // Parallel to this slab: dividing would blow up, so the start alone decides.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float ta = (lo[i] - o[i]) / d[i], tb = (hi[i] - o[i]) / d[i];
        // Travelling towards smaller coordinates meets the high edge first.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}
}  // namespace

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    RaycastHit2D best;
    float bestT = std::numeric_limits<float>::max();
    for (BoxCollider2D* c : FindObjectsOfType<BoxCollider2D>()) {
        if (!c->enabled) continue;
        int layer = c->gameObject()->layer;
        if (layer < 0 || layer > 31) continue;  // no such layer: never in a mask
        if (layerMask != AllLayers && !(layerMask & (1 << layer))) continue;
        float t;
        // Strictly less, so on a tie the collider listed earlier stays.
        if (SegmentEntersBox(start, end, c->WorldBounds(), t) && t < bestT) {
            bestT = t;
            best.collider = c;
            best.fraction = t;
            best.point = Vector2::Lerp(start, end, t);
        }
    }
    return best;
}

}  // namespace engine
