/*
 * Lays tweens and callbacks out by start time and plays them from one clock. The builder methods
 * fill the item list and keep duration and lastStart, the two marks that place the next item.
 * Apply turns the sequence's progress into a time and carries the items to it, and OnLoopRestart
 * rewinds them for another pass.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Only ever lengthens duration, so a gap left by AppendInterval survives: items ending at 1.0 with
// an interval up to 1.5 stay at 1.5.
void SequenceCore::Recalculate() {
    float end = 0;
    for (auto& it : items) {
        float len = 0;
        if (it.tween) {
            // An endless tween inside a sequence counts one loop.
            len = it.tween->loops < 0 ? it.tween->delay + it.tween->duration : it.tween->FullDuration();
        }
        end = std::max(end, it.start + len);
    }
    duration = std::max(duration, end);
}

void SequenceCore::Apply(float progress) {
    float t = Easing::Evaluate(ease, progress) * duration;
    if (progress >= 1) t = duration;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (it.tween) {
            // A started tween is still moved when t falls before its start, since an ease such as
            // InBack can run time backwards; it is then held at 0.
            if (t >= it.start - 1e-5f || it.tween->started()) it.tween->GoTo(std::max(0.0f, t - it.start));
        } else if (!it.fired && t >= it.start - 1e-5f) {
            // Marked before the call, so a callback that moves this sequence does not fire itself
            // again.
            it.fired = true;
            if (it.callback) it.callback();
        }
        // The setter or callback just run may have killed the sequence or its target.
        if (killed() || !TargetAlive()) return;
    }
}

void SequenceCore::OnLoopRestart() {
    // Back to the start values, last first, so a target moved by several
    // tweens ends where the first one started.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->tween && it->tween->started()) {
            it->tween->GoTo(it->tween->delay);
            it->tween->ResetProgress();
        }
        it->fired = false;
    }
}

void Sequence::Add(float start, const Tween& t) {
    if (!m_core || !t.core() || t.core() == m_core) return;
    t.core()->inSequence = true;
    seq()->items.push_back({start, t.core(), nullptr, false});
    seq()->Recalculate();
}

Sequence& Sequence::Append(const Tween& t) {
    if (!m_core) return *this;
    float start = seq()->duration;
    // After 0.3 s of tween and 0.2 s of interval this is 0.5, and a later Join starts there too.
    seq()->lastStart = start;
    Add(start, t);
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (!m_core) return *this;
    Add(seq()->lastStart, t);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (!m_core) return *this;
    Add(std::max(0.0f, at), t);
    return *this;
}

Sequence& Sequence::AppendInterval(float s) {
    if (m_core) seq()->duration += std::max(0.0f, s);
    return *this;
}

Sequence& Sequence::PrependInterval(float s) {
    if (!m_core) return *this;
    s = std::max(0.0f, s);
    for (auto& it : seq()->items) it.start += s;
    seq()->lastStart += s;
    seq()->duration += s;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (m_core) seq()->items.push_back({seq()->duration, nullptr, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (m_core) {
        seq()->items.push_back({std::max(0.0f, at), nullptr, std::move(fn), false});
        seq()->duration = std::max(seq()->duration, at);
    }
    return *this;
}

}  // namespace engine
