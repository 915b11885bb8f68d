/*
 * Counts the matching time down along with the spinner's turn and runs the given action at the
 * end, either from the frame update or when forced.
 */
#include "pvp/matching/UILoaderAnimeTime.h"

#include <cfenv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "pvp/battle/BattleManager.h"

namespace Quofen {

void UILoaderAnimeTime::SetUp(float time, std::function<void()> timeLeft, float floor) {
    timer = time;
    onTimeLeft = std::move(timeLeft);
    minTime = floor < 0 ? 0 : floor;
    gameObject()->SetActive(true);
    // Shown again after an earlier countdown ended: start over.
    isAnimating = gameObject()->activeInHierarchy();
}

int UILoaderAnimeTime::WholeSeconds(float seconds) {
    // The default rounding mode is to nearest, ties to even.
    return static_cast<int>(std::nearbyint(seconds));
}

void UILoaderAnimeTime::UpdateView() {
    UILoaderAnime::UpdateView();
    // The countdown runs on deltaTime but the spin on unscaled time, so a changed time scale
    // affects only the countdown.
    timer -= engine::Time::deltaTime();
    BattleManager::CooldownTime = WholeSeconds(timer);
    if (engine::ui::Text* t = txtTimer.Get()) t->SetText(std::to_string(BattleManager::CooldownTime) + "s");
    if (timer <= minTime) {
        // Stopped before the action runs, so the next frame cannot fire it again and an action
        // that calls SetUp can restart the countdown.
        isAnimating = false;
        if (auto action = onTimeLeft) action();
    }
}

void UILoaderAnimeTime::ForceFinishCooldown() {
    isAnimating = false;
    if (auto action = onTimeLeft) action();
}

}  // namespace Quofen
