#pragma once
// Tweens and callbacks laid on one timeline: Append starts after everything
// so far, Join starts with the last appended, Insert at a given time.
// Tweens put in a sequence are driven by it, not on their own.
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    float lastStart = 0;

    void Recalculate();

protected:
    void Apply(float progress) override;
    void OnLoopRestart() override;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(core) {}

    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    SequenceCore* seq() const { return static_cast<SequenceCore*>(m_core.get()); }
    void Add(float start, const Tween& t);
};

}  // namespace engine
