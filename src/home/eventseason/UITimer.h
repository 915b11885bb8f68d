#pragma once
// Countdowns shown by the season and Christmas popups and the home buttons.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

namespace Quofen::Brevani::EventSeason {

enum class TimeFormat : int32_t { DayNHour = 0, HourNMinute = 1 };

class TimerBase : public engine::Behaviour {
public:
    TimeFormat m_format = TimeFormat::DayNHour;
    bool m_isForceFormatLower = false;

    // A negative time is ignored.
    virtual void Setup(float time, std::function<void()> onFinished);
    virtual void CountDown();
    void StopCooldown();
    float ElapsedTime() const { return m_elapsedTime; }
    void Update() override;

protected:
    std::string CountDownString(float seconds) const;
    bool m_isCountDown = false;
    float m_elapsedTime = 0;
    std::function<void()> m_onFinished;
};

class UITimer : public TimerBase {
public:
    engine::Ref<engine::ui::Text> m_txtTime;

    // A timer without a text never runs.
    void Setup(float time, std::function<void()> onFinished) override;
    void CountDown() override;
    void DisplayValue(const std::string& stringValue);
};

} // namespace Quofen::Brevani::EventSeason
