#pragma once
// The overlay while a rewarded ad loads: "Loading" with dots and a turning
// circle. It runs on unscaled time, so it closes itself after 10 s even
// while the game is paused.
#include "engine/core/Object.h"
#include "framework/ui/loading/UILoadingScreenBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen {

class UILoadingScreenDefault : public UILoadingScreenBase {
public:
    static constexpr float MAX_TIME_LOADING = 10.0f;
    static constexpr float TIME_ANIMATION_STEP = 0.3f;
    static constexpr const char* TEXT_LOADING = "Loading";
    static constexpr float CIRCLE_DEGREES_PER_SECOND = -100.0f;

    engine::Ref<engine::ui::Text> m_txtLoading;
    engine::Ref<engine::ui::Image> m_loadingCircle;

    void Show(std::function<void()> onClose, float timeCountdownShow, bool isDisplayTimeClose) override;
    void Update() override;

    float TotalTimeWait() const { return m_totalTimeWait; }
    int DotLoadingText() const { return m_dotLoadingText; }

private:
    int m_dotLoadingText = 0;
    float m_timeCount = 0;
    float m_totalTimeWait = 0;
};

}  // namespace Quofen
