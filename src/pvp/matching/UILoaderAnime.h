#pragma once
// A spinner: while it animates, its circle turns at a steady speed in
// unscaled time. Enabling the object starts it, disabling stops it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Quofen {

class UILoaderAnime : public engine::Behaviour {
public:
    static constexpr float DEGREES_PER_SECOND = -100.0f;

    engine::Ref<engine::Transform> loadingCircle;
    bool isAnimating = false;

    void OnEnable() override { isAnimating = true; }
    void OnDisable() override { isAnimating = false; }
    void Update() override;

    virtual void UpdateView();
};

}  // namespace Quofen
