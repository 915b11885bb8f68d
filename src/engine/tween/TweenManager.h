#pragma once
// Runs the running App's tweens once per frame, after LateUpdate, on scaled
// or unscaled time each as it asks. A tween advances from the frame after
// the one it was made in (it shows its start value on its first frame).
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Current();

    void Add(std::shared_ptr<TweenCore> tween);
    void Update(float deltaTime, float unscaledDeltaTime, int frame);

    int Kill(const Object* target, bool complete);
    int Kill(const std::string& id, bool complete);
    int Complete(const Object* target);
    void KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenCore>> m_tweens;
};

}  // namespace engine
