#pragma once
// --autoplay for a whole run: the built-in player plays every game scene
// (the first launch's tutorial and songs started from a screen alike), and on
// the result screen it goes home once the ad break is over and the stars
// have had their time, as a player would; in a battle won early it closes
// the already-won notice once it may, and it closes a native ad once its
// close button shows. It lives for the whole process.
#include "engine/core/Behaviour.h"

namespace engine {
class Scene;
}

namespace tessiro::app {

class AutoplayDriver : public engine::Behaviour {
public:
    // Seconds on a usable result screen before Home is pressed.
    static constexpr float RESULT_WAIT = 2.5f;

    // Makes every game scene autoplayed and creates the driver.
    static void Install();

    void Update() override;

private:
    const engine::Scene* m_resultScene = nullptr;
    float m_waited = 0;
    bool m_pressed = false;
};

}  // namespace tessiro::app
