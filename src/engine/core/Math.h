/*
 * Plain value types and scalar helpers for positions, colours and rectangles, with no shared
 * state. Operators return new values, apart from the compound assignments, which change their left
 * side. Interpolation on vectors and colours does not limit t, while Mathf::Lerp does. Rectangles
 * are stored as a corner and a size, and their far edges are computed on demand.
 */
#pragma once
// Small value types shared by every engine area: 2D/3D vectors, colours, rects.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares the floats exactly, with no tolerance, so results of different calculations may
    // differ by rounding.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from x 0 to x 10, t = 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected; z becomes 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Also implicit, and it drops z: a round trip through Vector2 loses the depth.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
};

struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // #RRGGBB or #RRGGBBAA written as 0xRRGGBB with a separate alpha.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Each channel is shifted down, masked to 8 bits and scaled to 0..1. For 0xFF8000, red is
        // 255 / 255 = 1, green 128 / 255, about 0.502, and blue 0. Bits above the lowest 24 are
        // ignored, so alpha comes only from the argument.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges are inclusive, so a point on the border between two adjoining rectangles is
    // in both, and a rectangle of zero size still contains its own corner.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;

    // The smallest rectangle holding all four points (a turned rectangle's corners).
    static Rect Bounds(const Vector2 (&p)[4]) {
        // Seeded from the first point rather than from zero, which would pull the origin into the
        // bounds.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vector2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        // The corners (0,1), (1,0), (2,1) and (1,2) give minima 0, 0 and maxima 2, 2, hence {0, 0,
        // 2, 2}.
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Where a and b overlap; empty (zero width or height) where they do not.
    static Rect Intersection(const Rect& a, const Rect& b) {
        // The overlap starts at the larger of the near edges and ends at the smaller of the far
        // ones. {0, 0, 10, 10} with {6, 4, 10, 10} runs from (6, 4) to (10, 10), giving {6, 4, 4,
        // 6}.
        const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Without the floor at 0, separate rectangles would get a negative size: x ranges 0..2 and
        // 5..8 give 2 - 5 = -3, stored as width 0.
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
// The upper limit is applied last, so hi wins if lo is greater than hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
// Stays between the ends: from 0 to 10, t = 1.5 gives 10, where LerpUnclamped gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and makes the arrival exact. From 0 to 1 with
    // steps of 0.4 the values are about 0.4, 0.8 and then 1, as the remaining 0.2 is within one
    // step.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace engine
