#pragma once
// Records the reference and the screen's aspect when created.
#include "engine/core/Behaviour.h"

namespace Quofen {

class UICameraManager : public engine::Behaviour {
public:
    static constexpr float m_targetScreenHeight = 1920;
    static constexpr float m_targetScreenWidth = 1080;
    float TargetRatio = 0;
    // Whole-number quotient of height by width, as the original kept it.
    float CurrentRatio = 0;

    void Awake() override;
};

}  // namespace Quofen
