#pragma once
// Picks the canvas scaler's width-or-height match by screen shape: tablets
// (height / width below 1.6) get m_scaleTablet, phones m_scaleMobile.
#include "engine/core/Behaviour.h"

namespace Quofen {

class CanvasAutoScaler : public engine::Behaviour {
public:
    static constexpr float TABLET_RATIO = 1.6f;

    bool m_isManualScale = false;
    float m_scaleTablet = 1;
    float m_scaleMobile = 0;

    void Awake() override;
    // The match for a screen; false when the screen has no usable size.
    bool MatchFor(float width, float height, float& match) const;
};

}  // namespace Quofen
