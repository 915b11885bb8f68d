#pragma once
// Signed distances to simple shapes (negative inside), the building blocks
// of the code-made art: shapes combine with min (union) and max(a, -b)
// (cut-out), and a pixel's coverage is how far inside it lies.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class Sdf {
public:
    static float Circle(Vector2 p, Vector2 c, float r) { return Vector2::Distance(p, c) - r; }
    static float Ring(Vector2 p, Vector2 c, float r, float halfWidth) { return std::fabs(Circle(p, c, r)) - halfWidth; }
    // A box of half size h centred on c with corners rounded by r.
    static float RoundBox(Vector2 p, Vector2 c, Vector2 h, float r) {
        float qx = std::fabs(p.x - c.x) - h.x + r, qy = std::fabs(p.y - c.y) - h.y + r;
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
    }
    // A stroke from a to b, halfWidth thick, with round caps.
    static float Capsule(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
        Vector2 pa = p - a, ba = b - a;
        float len2 = ba.x * ba.x + ba.y * ba.y;
        float h = len2 > 0 ? Mathf::Clamp01((pa.x * ba.x + pa.y * ba.y) / len2) : 0;
        return Vector2::Distance(pa, ba * h) - halfWidth;
    }
    static float Polygon(Vector2 p, const std::vector<Vector2>& v) {
        size_t n = v.size();
        if (n < 3) return 1e9f;
        Vector2 d0 = p - v[0];
        float d = d0.x * d0.x + d0.y * d0.y;
        float s = 1;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vector2 e = v[j] - v[i], w = p - v[i];
            float h = Mathf::Clamp01((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y));
            Vector2 b = w - e * h;
            d = std::min(d, b.x * b.x + b.y * b.y);
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    }
    static float Union(float a, float b) { return std::min(a, b); }
    static float Cut(float a, float b) { return std::max(a, -b); }
    static float Intersect(float a, float b) { return std::max(a, b); }
    // Coverage of a pixel from a distance measured in pixels.
    static float Coverage(float distancePx) { return Mathf::Clamp01(0.5f - distancePx); }
};

}  // namespace engine::ui
