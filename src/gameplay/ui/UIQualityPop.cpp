/*
 * Restarts a scale and fade pop on each call, while recording the state name and the number of
 * plays.
 */
#include "gameplay/ui/UIQualityPop.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Quofen::Brevani {

void UIQualityPop::Play(const std::string& stateName) {
    m_lastState = stateName;
    ++m_playCount;
    engine::Transform* t = transform();
    // Stops a pop still running, so its tweens cannot fight the restarted ones.
    engine::Tween::Kill(t);
    t->localScale = {0.6f, 0.6f, 1.0f};
    engine::Tween::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
        engine::Tween::Kill(group);
        group->alpha = 1.0f;
        // The fade waits out the 0.25 second scale, then takes 0.35, ending at POP_SECONDS.
        engine::Tween::Fade(group, 0.0f, POP_SECONDS - 0.25f).SetDelay(0.25f);
    }
}

} // namespace Quofen::Brevani
