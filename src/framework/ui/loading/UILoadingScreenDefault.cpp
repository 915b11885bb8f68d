/*
 * Animates the waiting overlay each frame and closes it through the base class once the wait
 * reaches its limit. Show clears only the total wait, so the dots go on from where the last
 * showing left them.
 */
#include "framework/ui/loading/UILoadingScreenDefault.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quofen {

void UILoadingScreenDefault::Show(std::function<void()> onClose, float timeCountdownShow, bool isDisplayTimeClose) {
    UILoadingScreenBase::Show(std::move(onClose), timeCountdownShow, isDisplayTimeClose);
    m_totalTimeWait = 0;
}

void UILoadingScreenDefault::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    m_timeCount += dt;
    if (m_timeCount >= TIME_ANIMATION_STEP) {
        // Steps through 0, 1, 2, 3 dots and back to 0.
        m_dotLoadingText = (m_dotLoadingText + 1) % 4;
        m_timeCount = 0;
        if (engine::ui::Text* t = m_txtLoading.Get())
            t->SetText(std::string(TEXT_LOADING) + std::string(static_cast<size_t>(m_dotLoadingText), '.'));
    }
    // A frame of 0.02 s turns the circle by -2 degrees.
    if (engine::ui::Image* circle = m_loadingCircle.Get())
        circle->transform()->localRotation += CIRCLE_DEGREES_PER_SECOND * dt;
    m_totalTimeWait += dt;
    if (m_totalTimeWait >= MAX_TIME_LOADING) Close();
}

}  // namespace Quofen
