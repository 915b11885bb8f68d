/*
 * Counts a stored time down by the frame delta and keeps a text in step with it. Setup arms the
 * timer, Update drives the virtual CountDown while it is armed, and passing below zero stops the
 * timer, disables the component and then runs the stored callback. A fixed text and a running
 * countdown exclude each other, so DisplayValue stops the count first.
 */
#include "home/eventseason/UITimer.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "gamedata/events/EventSeasonUtils.h"

namespace Quofen::Brevani::EventSeason {

void TimerBase::Setup(float time, std::function<void()> onFinished)
{
    if (time < 0)
        return;
    m_elapsedTime = time;
    m_isCountDown = true;
    m_onFinished = std::move(onFinished);
}

std::string TimerBase::CountDownString(float seconds) const
{
    return m_format == TimeFormat::HourNMinute ? EventSeasonUtils::DateTimeToHourString(seconds, m_isForceFormatLower)
                                               : EventSeasonUtils::DateTimeToDayString(seconds, m_isForceFormatLower);
}

void TimerBase::Update()
{
    if (m_isCountDown)
        CountDown();
}

void TimerBase::CountDown()
{
    m_elapsedTime -= engine::Time::deltaTime();
    if (m_elapsedTime >= 0)
        return;
    // Stopped before the callback runs, so a callback that arms the timer again is not undone
    // here.
    StopCooldown();
    // Moved to a local first: the callback may call Setup and store a new function while this one
    // is still running.
    if (auto done = std::move(m_onFinished))
        done();
}

void TimerBase::StopCooldown()
{
    m_elapsedTime = 0;
    m_isCountDown = false;
    SetEnabled(false);
}

void UITimer::Setup(float time, std::function<void()> onFinished)
{
    if (!m_txtTime)
        return;
    SetEnabled(true);
    TimerBase::Setup(time, std::move(onFinished));
    m_txtTime->SetText(CountDownString(m_elapsedTime));
}

void UITimer::CountDown()
{
    // The base step comes first, so the last text shows the zero left by StopCooldown, or the new
    // time if the callback armed the timer again.
    TimerBase::CountDown();
    if (m_txtTime)
        m_txtTime->SetText(CountDownString(m_elapsedTime));
}

void UITimer::DisplayValue(const std::string& stringValue)
{
    StopCooldown();
    if (m_txtTime)
        m_txtTime->SetText(stringValue);
}

} // namespace Quofen::Brevani::EventSeason
