#pragma once
// Tweens: a value moved from where it is to an end value over a duration
// with an ease. A Tween is a light handle (copy it freely); the tween itself
// lives in the App's TweenManager until it completes or is killed. Each
// tween is tied to its target: when the target dies the tween stops and its
// callbacks are dropped.
//
//   Tween::Scale(panel, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tween::Kill(panel);
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;
class SpriteRenderer;
class Sequence;
namespace ui {
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;
}  // namespace ui

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : m_core(std::move(core)) {}

    // ---- settings (chainable) ----
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time (ignores Time.timeScale, e.g. while paused).
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // ---- control ----
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Jumps to a time (seconds since start, delay included).
    void Goto(float seconds);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenCore>& core() const { return m_core; }

    // ---- factories ----
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // A number counted from `from` to `to` (scores, coins), tied to owner.
    static Tween Value(const Object* owner, float from, float to, float duration, std::function<void(float)> onValue);

    static Tween Move(Transform* t, Vector3 end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween AnchorPos(ui::RectTransform* t, Vector2 end, float duration);
    static Tween AnchorPosX(ui::RectTransform* t, float end, float duration);
    static Tween AnchorPosY(ui::RectTransform* t, float end, float duration);
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float end, float duration);  // uniform (z kept)
    static Tween Rotate(Transform* t, float endDegrees, float duration);
    static Tween Size(ui::RectTransform* t, Vector2 end, float duration);
    static Tween Tint(ui::Graphic* g, Color end, float duration);
    static Tween Tint(SpriteRenderer* s, Color end, float duration);
    static Tween Fade(ui::Graphic* g, float endAlpha, float duration);
    static Tween Fade(ui::CanvasGroup* g, float endAlpha, float duration);
    static Tween Fade(SpriteRenderer* s, float endAlpha, float duration);
    static Tween Fill(ui::Image* image, float endAmount, float duration);
    static Tween Blend(ui::Image* image, float endFactor, float duration);

    // Calls fn after delay seconds (scaled time unless unscaledTime); dropped
    // when owner dies.
    static Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool unscaledTime = false);
    static Sequence NewSequence(const Object* owner = nullptr);

    // ---- by target ----
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);
    static void KillAll(bool complete = false);
    static int ActiveCount();

protected:
    std::shared_ptr<TweenCore> m_core;
};

}  // namespace engine

#include "engine/tween/Sequence.h"
