#pragma once
// Spreads content on screens taller than the reference: an object above the
// world origin moves down, one below moves up, by a quarter of the extra
// canvas height (less the cut-out).
#include "engine/core/Behaviour.h"

namespace Quofen::Orsolin {

class UIFlexible : public engine::Behaviour {
public:
    static constexpr float REFERENCE_HEIGHT = 1920;

    void Start() override;
    // How far objects move for a canvas height and a top inset.
    static float Extra(float canvasHeight, float safeAreaTop);
};

}  // namespace Quofen::Orsolin
