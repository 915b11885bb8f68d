/*
 * Runs the swap from countdown to close button on an ad page. The caller owns the remaining time:
 * it calls Start once, then Step with the same variable until Step returns false.
 */
#include "ads/formats/AdCloseCountdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Quofen::Ads {

namespace {
void ShowSeconds(float timeLeft, engine::ui::Text* text) {
    // Rounding up keeps 0 off the screen until time is up: 0.2 shows 1, while an overshoot to -1.5
    // is clamped to 0.
    if (text) text->SetText(std::to_string(std::max(0, static_cast<int>(std::ceil(timeLeft)))));
}
}  // namespace

void AdCloseCountdown::Start(float seconds, const AdCloseParts& parts) {
    ShowSeconds(seconds, parts.Text);
    if (parts.Countdown) parts.Countdown->SetActive(true);
    if (parts.Close) parts.Close->SetActive(false);
}

bool AdCloseCountdown::Step(float& timeLeft, float elapsed, const AdCloseParts& parts) {
    timeLeft -= elapsed;
    ShowSeconds(timeLeft, parts.Text);
    if (timeLeft > 0) return true;
    if (parts.Countdown) parts.Countdown->SetActive(false);
    if (parts.Close) parts.Close->SetActive(true);
    return false;
}

}  // namespace Quofen::Ads
