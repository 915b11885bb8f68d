/*
 * Keeps the list of running tweens and advances it from a frame hook that the App runs. Add
 * appends, Update steps each tween and then removes the dead ones, and the Kill and Complete calls
 * act on a copy of the list. Tweens marked inSequence are skipped throughout and dropped at the
 * next Update.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The App's hook owns the manager, so each App has its own and it goes with it.
std::weak_ptr<TweenManager> g_current;
}

TweenManager& TweenManager::Current() {
    if (auto m = g_current.lock()) return *m;
    App& app = App::Current();
    auto m = std::make_shared<TweenManager>();
    g_current = m;
    TweenManager* raw = m.get();
    // The lambda's copy of m is the lasting owner; g_current is weak, so once the hook is gone the
    // next call builds a new manager.
    app.AddFrameHook(FramePhase::AfterLateUpdate, [m] {
        TimeState& t = App::Current().time();
        m->Update(t.deltaTime, t.unscaledDeltaTime, t.frameCount);
    });
    return *raw;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (App* app = App::TryCurrent()) tween->createdFrame = app->time().frameCount;
    m_tweens.push_back(std::move(tween));
}

void TweenManager::Update(float dt, float udt, int frame) {
    // Tweens made by callbacks during this pass wait for the next frame.
    size_t n = m_tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, not a reference: a callback may Add a tween, which can reallocate the vector.
        std::shared_ptr<TweenCore> t = m_tweens[i];
        if (t->killed() || t->inSequence || t->paused) continue;
        // A tween made in this frame gets step 0, so GoTo applies its start value before any time
        // passes.
        float step = t->createdFrame == frame ? 0 : (t->unscaled ? udt : dt);
        t->GoTo(t->elapsed() + step);
        if (t->completed() && t->autoKill) t->Kill(false);
    }
    // Removal waits until the loop is over, so the indices above stay valid.
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->killed() || t->inSequence; });
}

int TweenManager::Kill(const Object* target, bool complete) {
    int count = 0;
    auto list = m_tweens;
    // Iterates a copy because completion and kill callbacks can add tweens to m_tweens.
    for (auto& t : list)
        if (!t->killed() && !t->inSequence && t->target() == target) {
            t->Kill(complete);
            ++count;
        }
    return count;
}

int TweenManager::Kill(const std::string& id, bool complete) {
    int count = 0;
    auto list = m_tweens;
    for (auto& t : list)
        if (!t->killed() && !t->inSequence && !id.empty() && t->id == id) {
            t->Kill(complete);
            ++count;
        }
    return count;
}

int TweenManager::Complete(const Object* target) {
    int count = 0;
    auto list = m_tweens;
    for (auto& t : list)
        if (!t->killed() && !t->inSequence && t->target() == target) {
            t->Complete();
            // A tween without autoKill stays in the list, completed but not killed.
            if (t->autoKill) t->Kill(false);
            ++count;
        }
    return count;
}

void TweenManager::KillAll(bool complete) {
    auto list = m_tweens;
    for (auto& t : list)
        if (!t->inSequence) t->Kill(complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const std::shared_ptr<TweenCore>& t) {
        return !t->killed() && !t->inSequence && t->target() == target && t->TargetAlive();
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
        // TargetAlive is not asked, so a tween whose target died still counts until its next GoTo
        // marks it killed.
        return !t->killed() && !t->inSequence;
    }));
}

}  // namespace engine
