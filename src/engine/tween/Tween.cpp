/*
 * Builds tweens and gives out handles to them. A factory wraps a getter and setter for one
 * property in a core, ties it to its target and registers it with the current TweenManager, so it
 * needs no further call to be under way. The handle shares that core: settings and control calls
 * write straight to it, are seen through every copy of the handle, and do nothing on an empty one.
 * The static calls at the end skip handles and ask the manager by target or id.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Shared by the property factories. T is the type being interpolated and is named explicitly by
// callers, because it cannot be deduced from lambdas. A negative duration becomes 0, and a null
// target leaves the tween tied to no object.
template <class T>
Tween Make(const Object* target, std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    auto core = std::make_shared<Tweener<T>>();
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->endValue = end;
    core->duration = std::max(0.0f, duration);
    core->SetTarget(target);
    TweenManager::Current().Add(core);
    return Tween(core);
}

// A dead handle for a null target: every call on it is a no-op.
Tween Nothing() { return Tween(); }

}  // namespace

// ---- settings ----
Tween& Tween::SetEase(Ease e) { if (m_core) m_core->ease = e; return *this; }
// A sequence measures a tween when it is added, so delay and loops belong before Append, Join or
// Insert; a later change does not by itself lengthen the sequence.
Tween& Tween::SetDelay(float s) { if (m_core) m_core->delay = std::max(0.0f, s); return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_core) {
        // A negative count means endless and is kept; 0 would mean no run at all, so it becomes 1.
        m_core->loops = loops == 0 ? 1 : loops;
        m_core->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) { if (m_core) m_core->unscaled = unscaledTime; return *this; }
Tween& Tween::SetRelative(bool r) { if (m_core) m_core->relative = r; return *this; }
Tween& Tween::SetTarget(const Object* t) { if (m_core) m_core->SetTarget(t); return *this; }
Tween& Tween::SetId(std::string id) { if (m_core) m_core->id = std::move(id); return *this; }
Tween& Tween::SetAutoKill(bool k) { if (m_core) m_core->autoKill = k; return *this; }
// Each callback setter replaces the function set before it; callbacks do not add up.
Tween& Tween::OnStart(std::function<void()> fn) { if (m_core) m_core->onStart = std::move(fn); return *this; }
Tween& Tween::OnUpdate(std::function<void()> fn) { if (m_core) m_core->onUpdate = std::move(fn); return *this; }
Tween& Tween::OnStepComplete(std::function<void()> fn) { if (m_core) m_core->onStepComplete = std::move(fn); return *this; }
Tween& Tween::OnComplete(std::function<void()> fn) { if (m_core) m_core->onComplete = std::move(fn); return *this; }
Tween& Tween::OnKill(std::function<void()> fn) { if (m_core) m_core->onKill = std::move(fn); return *this; }

// ---- control ----
void Tween::Kill(bool complete) { if (m_core) m_core->Kill(complete); }
void Tween::Complete() {
    if (!m_core) return;
    m_core->Complete();
    // The end has been reached already, so this kill only retires the tween. One inside a sequence
    // is kept, because the sequence still drives it and may rewind it for another loop.
    if (m_core->autoKill && !m_core->inSequence) m_core->Kill(false);
}
void Tween::Pause() { if (m_core) m_core->paused = true; }
void Tween::Play() { if (m_core) m_core->paused = false; }
void Tween::Goto(float s) { if (m_core) m_core->GoTo(std::max(0.0f, s)); }
// A finished tween kept by SetAutoKill(false) is still active, though IsPlaying is false for it.
bool Tween::IsActive() const { return m_core && !m_core->killed() && m_core->TargetAlive(); }
bool Tween::IsPlaying() const { return IsActive() && !m_core->paused && !m_core->completed(); }
// Does not look at whether the tween was killed: the handle keeps the core alive, so this still
// answers after the manager has let go of it.
bool Tween::IsComplete() const { return m_core && m_core->completed(); }
float Tween::Duration() const { return m_core ? m_core->FullDuration() : 0; }
float Tween::Elapsed() const { return m_core ? m_core->elapsed() : 0; }

// ---- generic ----
Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    // No target, so no object's death stops this tween. Whatever the two functions capture has to
    // outlive it, unless the caller ties it to an owner with SetTarget or kills it.
    return Make<float>(nullptr, std::move(g), [s](const float& v) { s(v); }, end, d);
}
Tween Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return Make<Vector2>(nullptr, std::move(g), [s](const Vector2& v) { s(v); }, end, d);
}
Tween Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return Make<Vector3>(nullptr, std::move(g), [s](const Vector3& v) { s(v); }, end, d);
}
Tween Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return Make<Color>(nullptr, std::move(g), [s](const Color& v) { s(v); }, end, d);
}

Tween Tween::Value(const Object* owner, float from, float to, float d, std::function<void(float)> onValue) {
    auto core = std::make_shared<Tweener<float>>();
    // The start is given rather than read from an object, so both the from value and the getter
    // supply it.
    core->hasFrom = true;
    core->fromValue = from;
    core->getter = [from] { return from; };
    // Calling an empty std::function throws, so without onValue the tween simply runs out its
    // time.
    core->setter = [fn = std::move(onValue)](const float& v) { if (fn) fn(v); };
    core->endValue = to;
    core->duration = std::max(0.0f, d);
    core->SetTarget(owner);
    TweenManager::Current().Add(core);
    return Tween(core);
}

// ---- transforms ----
Tween Tween::Move(Transform* t, Vector3 end, float d) {
    if (!t) return Nothing();
    return Make<Vector3>(t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end, d);
}
// Reads the position afresh on each write and replaces x alone, so a MoveY running on the same
// transform keeps its progress. Move writes all three axes and would override both.
Tween Tween::MoveX(Transform* t, float end, float d) {
    if (!t) return Nothing();
    return Make<float>(t, [t] { return t->position().x; },
                       [t](const float& v) { Vector3 p = t->position(); p.x = v; t->SetPosition(p); }, end, d);
}
Tween Tween::MoveY(Transform* t, float end, float d) {
    if (!t) return Nothing();
    return Make<float>(t, [t] { return t->position().y; },
                       [t](const float& v) { Vector3 p = t->position(); p.y = v; t->SetPosition(p); }, end, d);
}
Tween Tween::LocalMove(Transform* t, Vector3 end, float d) {
    if (!t) return Nothing();
    return Make<Vector3>(t, [t] { return t->localPosition; }, [t](const Vector3& v) { t->localPosition = v; }, end, d);
}
Tween Tween::LocalMoveX(Transform* t, float end, float d) {
    if (!t) return Nothing();
    return Make<float>(t, [t] { return t->localPosition.x; }, [t](const float& v) { t->localPosition.x = v; }, end, d);
}
Tween Tween::LocalMoveY(Transform* t, float end, float d) {
    if (!t) return Nothing();
    return Make<float>(t, [t] { return t->localPosition.y; }, [t](const float& v) { t->localPosition.y = v; }, end, d);
}
Tween Tween::AnchorPos(ui::RectTransform* t, Vector2 end, float d) {
    if (!t) return Nothing();
    return Make<Vector2>(t, [t] { return t->anchoredPosition(); }, [t](const Vector2& v) { t->SetAnchoredPosition(v); },
                         end, d);
}
Tween Tween::AnchorPosX(ui::RectTransform* t, float end, float d) {
    if (!t) return Nothing();
    return Make<float>(t, [t] { return t->anchoredPosition().x; }, [t](const float& v) { t->SetAnchoredPositionX(v); },
                       end, d);
}
Tween Tween::AnchorPosY(ui::RectTransform* t, float end, float d) {
    if (!t) return Nothing();
    return Make<float>(t, [t] { return t->anchoredPosition().y; }, [t](const float& v) { t->SetAnchoredPositionY(v); },
                       end, d);
}
Tween Tween::Scale(Transform* t, Vector3 end, float d) {
    if (!t) return Nothing();
    return Make<Vector3>(t, [t] { return t->localScale; }, [t](const Vector3& v) { t->localScale = v; }, end, d);
}
// Interpolates x and y only: a scale of (1, 2, 5) taken to 3 ends at (3, 3, 5).
Tween Tween::Scale(Transform* t, float end, float d) {
    if (!t) return Nothing();
    return Make<Vector2>(t, [t] { return Vector2(t->localScale.x, t->localScale.y); },
                         [t](const Vector2& v) { t->localScale.x = v.x; t->localScale.y = v.y; }, Vector2(end, end), d);
}
// The angle is a plain number with no wrap-around: going from 350 to 10 turns back through 340
// degrees, not forward through 20.
Tween Tween::Rotate(Transform* t, float end, float d) {
    if (!t) return Nothing();
    return Make<float>(t, [t] { return t->localRotation; }, [t](const float& v) { t->localRotation = v; }, end, d);
}
Tween Tween::Size(ui::RectTransform* t, Vector2 end, float d) {
    if (!t) return Nothing();
    return Make<Vector2>(t, [t] { return t->sizeDelta; }, [t](const Vector2& v) { t->sizeDelta = v; }, end, d);
}

// ---- colours ----
Tween Tween::Tint(ui::Graphic* g, Color end, float d) {
    if (!g) return Nothing();
    return Make<Color>(g, [g] { return g->color; }, [g](const Color& v) { g->color = v; }, end, d);
}
Tween Tween::Tint(SpriteRenderer* s, Color end, float d) {
    if (!s) return Nothing();
    return Make<Color>(s, [s] { return s->color; }, [s](const Color& v) { s->color = v; }, end, d);
}
// Touches alpha alone and leaves the other channels to whoever sets them. The value is not clamped
// here, so a back or elastic ease passes amounts outside the range between start and end.
Tween Tween::Fade(ui::Graphic* g, float end, float d) {
    if (!g) return Nothing();
    return Make<float>(g, [g] { return g->color.a; }, [g](const float& v) { g->color.a = v; }, end, d);
}
Tween Tween::Fade(ui::CanvasGroup* g, float end, float d) {
    if (!g) return Nothing();
    return Make<float>(g, [g] { return g->alpha; }, [g](const float& v) { g->alpha = v; }, end, d);
}
Tween Tween::Fade(SpriteRenderer* s, float end, float d) {
    if (!s) return Nothing();
    return Make<float>(s, [s] { return s->color.a; }, [s](const float& v) { s->color.a = v; }, end, d);
}
Tween Tween::Fill(ui::Image* img, float end, float d) {
    if (!img) return Nothing();
    return Make<float>(img, [img] { return img->fillAmount; }, [img](const float& v) { img->fillAmount = v; }, end, d);
}
Tween Tween::Blend(ui::Image* img, float end, float d) {
    if (!img) return Nothing();
    return Make<float>(img, [img] { return img->blendFactor; }, [img](const float& v) { img->blendFactor = v; }, end,
                       d);
}

// ---- calls and sequences ----
Tween Tween::DelayedCall(const Object* owner, float delay, std::function<void()> fn, bool unscaledTime) {
    auto core = std::make_shared<CallbackTween>();
    core->delay = std::max(0.0f, delay);
    core->duration = 0;
    core->unscaled = unscaledTime;
    core->onComplete = std::move(fn);
    core->SetTarget(owner);
    TweenManager::Current().Add(core);
    return Tween(core);
}

Sequence Tween::NewSequence(const Object* owner) {
    auto core = std::make_shared<SequenceCore>();
    // The sequence's ease bends its whole timeline, so it is linear here to let items start at the
    // times they were given: halfway through 2 s is 1 s. Each tween inside still applies its own
    // ease.
    core->ease = Ease::Linear;
    core->SetTarget(owner);
    TweenManager::Current().Add(core);
    return Sequence(core);
}

// ---- by target ----
int Tween::Kill(const Object* target, bool complete) { return TweenManager::Current().Kill(target, complete); }
int Tween::Kill(const std::string& id, bool complete) { return TweenManager::Current().Kill(id, complete); }
int Tween::Complete(const Object* target) { return TweenManager::Current().Complete(target); }
bool Tween::IsTweening(const Object* target) { return TweenManager::Current().IsTweening(target); }
void Tween::KillAll(bool complete) { TweenManager::Current().KillAll(complete); }
int Tween::ActiveCount() { return TweenManager::Current().ActiveCount(); }

}  // namespace engine
