#pragma once
// The countdown shown before an ad page's close button: the whole seconds
// left, rounded up, then the button in the countdown's place.
namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace Quofen::Ads {

struct AdCloseParts {
    engine::ui::Text* Text = nullptr;
    engine::GameObject* Countdown = nullptr;
    engine::GameObject* Close = nullptr;
};

class AdCloseCountdown {
public:
    // Shows `seconds` (rounded up) and the countdown, hides the button.
    static void Start(float seconds, const AdCloseParts& parts);
    // Takes `elapsed` off `timeLeft`; false once it has run out, when the
    // countdown is hidden and the button shown.
    static bool Step(float& timeLeft, float elapsed, const AdCloseParts& parts);
};

}  // namespace Quofen::Ads
