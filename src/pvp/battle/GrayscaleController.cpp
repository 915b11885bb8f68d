/*
 * Greys the targets by pairing them by index with the colours stored in Awake, so the list must be
 * filled before Awake and keep its order. Each change mixes from the stored colour, so repeated
 * calls do not add up.
 */
#include "pvp/battle/GrayscaleController.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Quofen {

void GrayscaleController::Awake() {
    m_colours.clear();
    for (auto& g : targets) m_colours.push_back(g ? g->color : engine::Color::white());
}

void GrayscaleController::SetGrayEffect(float amount) {
    m_amount = std::clamp(amount, 0.0f, 1.0f);
    for (size_t i = 0; i < targets.size() && i < m_colours.size(); ++i) {
        engine::ui::Graphic* g = targets[i].Get();
        if (!g) continue;
        const engine::Color c = m_colours[i];
        // Weighted brightness: pure red gives 0.299 in all three channels.
        const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        g->color = engine::Color::Lerp(c, engine::Color{grey, grey, grey, c.a}, m_amount);
    }
}

void GrayscaleController::TweenGrayEffect() {
    engine::Tween::Value(this, 0.0f, 1.0f, TWEEN_SECONDS, [this](float v) { SetGrayEffect(v); });
}

}  // namespace Quofen
