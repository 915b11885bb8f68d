#pragma once
// Greys a battle card out: 0 is full colour, 1 grey. The amount is applied
// to the card's images by mixing each one's own colour with its grey.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Graphic;
}

namespace Quofen {

class GrayscaleController : public engine::Behaviour {
public:
    static constexpr float TWEEN_SECONDS = 0.3f;

    // The card's graphics (template-set) and their colours in full colour.
    std::vector<engine::Ref<engine::ui::Graphic>> targets;

    void SetGrayEffect(float amount);
    void TweenGrayEffect();
    float EffectAmount() const { return m_amount; }

    void Awake() override;

private:
    std::vector<engine::Color> m_colours;
    float m_amount = 0;
};

}  // namespace Quofen
