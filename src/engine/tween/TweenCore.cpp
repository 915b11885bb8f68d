/*
 * Turns the seconds since a tween started into loop progress and callbacks. GoTo does the work: it
 * runs Startup once the delay has passed, hands progress to the subclass through Apply, and tests
 * again between callbacks whether one of them killed the tween or its target died. Complete is a
 * GoTo to the end, and Kill can run it first.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {
// Frame steps are floats; a tween that is a hair short of its end after the
// right number of frames counts as there.
constexpr float EPSILON = 1e-5f;
}  // namespace

void TweenCore::SetTarget(const Object* target) {
    m_target = target;
    // Kept apart from the token, so a tween that never had a target counts as alive while one
    // whose target died does not.
    m_hasTarget = target != nullptr;
    m_targetLife = target ? target->LifeToken() : std::weak_ptr<void>{};
}

float TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(std::max(1, loops));
}

void TweenCore::GoTo(float local) {
    if (m_killed) return;
    if (!TargetAlive()) {
        m_killed = true;
        return;
    }
    m_elapsed = local;
    if (local < delay - EPSILON) return;
    float t = std::max(0.0f, local - delay);
    if (!m_started) {
        m_started = true;
        Startup();
        if (onStart) onStart();
        if (m_killed || !TargetAlive()) return;
    }
    int count = loops < 0 ? -1 : std::max(1, loops);
    bool done;
    int loopIndex;
    float loopTime;
    if (duration <= 0) {
        done = true;
        loopIndex = count < 0 ? 0 : count - 1;
        loopTime = 0;
    } else {
        float full = duration * static_cast<float>(count);
        // Endless tweens have count -1 and a negative full, so count > 0 keeps them from ever
        // being done.
        done = count > 0 && t >= full - EPSILON;
        if (done) {
            loopIndex = count - 1;
            loopTime = duration;
        } else {
            // With duration 1 and delay 0.5, local 1.75 gives t 1.25, loop 1 and loopTime 0.25; a
            // yoyo mirrors that to 0.75.
            loopIndex = static_cast<int>(std::floor((t + EPSILON) / duration));
            loopTime = std::max(0.0f, t - loopIndex * duration);
        }
    }
    while (m_loopsDone < loopIndex) {
        ++m_loopsDone;
        if (onStepComplete) onStepComplete();
        if (m_killed || !TargetAlive()) return;
        if (loopType == LoopType::Restart) OnLoopRestart();
    }
    float p = duration <= 0 ? 1 : loopTime / duration;
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) p = 1 - p;
    Apply(p);
    if (m_killed || !TargetAlive()) return;
    if (onUpdate) onUpdate();
    if (done && !m_completed) {
        // Set before the callbacks, so a Complete() call inside one returns at once.
        m_completed = true;
        if (onStepComplete && !m_killed && TargetAlive()) onStepComplete();
        if (onComplete && !m_killed && TargetAlive()) onComplete();
    }
}

void TweenCore::Complete() {
    if (m_killed || m_completed) return;
    if (loops < 0) {
        // Makes the loop now running the last one.
        loops = m_loopsDone + 1;
    }
    GoTo(FullDuration());
}

void TweenCore::Kill(bool complete) {
    if (m_killed) return;
    if (complete) Complete();
    if (m_killed) return;
    m_killed = true;
    if (onKill && TargetAlive()) onKill();
}

void TweenCore::ResetProgress() {
    m_loopsDone = 0;
    m_completed = false;
    m_elapsed = 0;
}

}  // namespace engine
