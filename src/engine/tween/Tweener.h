#pragma once
// A tween of one value between its start (read from the target when the
// tween starts, after its delay) and an end value.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class T>
T TweenAdd(T a, T b) { return a + b; }

template <class T>
class Tweener : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T endValue{};
    T startValue{};
    bool hasFrom = false;
    T fromValue{};

protected:
    void Startup() override {
        startValue = hasFrom ? fromValue : getter();
        if (relative) endValue = TweenAdd(startValue, endValue);
    }
    void Apply(float progress) override { setter(TweenLerp(startValue, endValue, Easing::Evaluate(ease, progress))); }
};

// A tween with nothing to move: a delay followed by its callbacks.
class CallbackTween : public TweenCore {
protected:
    void Apply(float) override {}
};

}  // namespace engine
