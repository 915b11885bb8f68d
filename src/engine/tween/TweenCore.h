#pragma once
// The state every tween shares (single tweens, sequences, delayed calls):
// timing, loops, callbacks, and the life token of its target. A tween whose
// target has died stops silently: nothing is applied and no callback runs.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    std::string id;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    void SetTarget(const Object* target);
    const Object* target() const { return m_target; }
    bool TargetAlive() const { return !m_hasTarget || !m_targetLife.expired(); }

    // delay + every loop; infinity for endless loops.
    float FullDuration() const;
    float elapsed() const { return m_elapsed; }
    bool started() const { return m_started; }
    bool completed() const { return m_completed; }
    bool killed() const { return m_killed; }
    bool paused = false;
    bool inSequence = false;
    int createdFrame = -1;

    // Brings the tween to `local` seconds after it was started (delay
    // included), applying its value and running the callbacks it passes.
    void GoTo(float local);
    // Jumps to the end (the end of the first loop for endless ones) and
    // runs the completion callbacks.
    void Complete();
    void Kill(bool complete = false);
    // Back to before the first loop, start values kept (sequence restarts).
    void ResetProgress();

protected:
    virtual void Startup() {}
    // progress: 0..1 through the current loop, already mirrored for yoyo.
    virtual void Apply(float progress) = 0;
    // Called when a restart loop begins again.
    virtual void OnLoopRestart() {}

private:
    const Object* m_target = nullptr;
    std::weak_ptr<void> m_targetLife;
    bool m_hasTarget = false;
    float m_elapsed = 0;
    int m_loopsDone = 0;
    bool m_started = false;
    bool m_completed = false;
    bool m_killed = false;
};

}  // namespace engine
