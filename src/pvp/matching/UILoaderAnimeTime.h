#pragma once
// The matching countdown: the spinner plus the seconds left. It publishes the
// whole seconds left for the matched intro, and runs its action once when
// the time left reaches the floor it was given.
#include <functional>

#include "pvp/matching/UILoaderAnime.h"

namespace engine::ui {
class Text;
}

namespace Quofen {

class UILoaderAnimeTime : public UILoaderAnime {
public:
    engine::Ref<engine::ui::Text> txtTimer;
    float timer = 0;
    float minTime = 0;
    std::function<void()> onTimeLeft;

    // A negative floor counts as 0. Activates the object, which starts the spin.
    void SetUp(float time, std::function<void()> timeLeft, float floor);
    void UpdateView() override;
    // Ends the countdown now, with its action.
    void ForceFinishCooldown();

    // Whole seconds, halves to the even neighbour (2.5 shows 2, 3.5 shows 4).
    static int WholeSeconds(float seconds);
};

}  // namespace Quofen
