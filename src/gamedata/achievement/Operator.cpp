/*
 * Watches one counter and calls back when it crosses the target in either direction. The
 * constructor registers Evaluate with the counter, and Reset works through the same path by
 * writing the initial value.
 */
#include "gamedata/achievement/Operator.h"

namespace Quofen {

Operator::Operator(OperatorModel data, Property& property) : m_data(std::move(data)), m_property(property)
{
    // Nothing is asked of a counter by a target of 0 or less.
    m_isCompleted = m_data.TargetValue <= 0;
    // The counter keeps this pointer and has no way to drop it, so the operator must stay at one
    // address and see no counter write after its end.
    m_property.AddValueChangedListener([this](Property& changed) { Evaluate(changed); });
}

void Operator::Evaluate(const Property& property)
{
    m_currentValue = property.Value();
    // Reports crossings alone: with target 5 the values 4, 5, 6 call MarkDone once, at 5.
    if (m_currentValue >= m_data.TargetValue && !m_isCompleted)
        MarkDone();
    else if (m_currentValue < m_data.TargetValue && m_isCompleted)
        MarkUndone();
}

void Operator::SetOperatorCompleteCallBack(Callback callback)
{
    if (!callback || (IsSoloUse() && !m_onOperatorDone.empty()))
        return;
    m_onOperatorDone.push_back(std::move(callback));
}

void Operator::SetOperatorUndoneCallback(Callback callback)
{
    if (!callback || (IsSoloUse() && !m_onOperatorUndone.empty()))
        return;
    m_onOperatorUndone.push_back(std::move(callback));
}

void Operator::MarkDone()
{
    m_isCompleted = true;
    // A callback may add listeners; walk a copy.
    auto callbacks = m_onOperatorDone;
    for (auto& callback : callbacks)
        callback(*this);
}

void Operator::MarkUndone()
{
    m_isCompleted = false;
    auto callbacks = m_onOperatorUndone;
    for (auto& callback : callbacks)
        callback(*this);
}

void Operator::Reset()
{
    // Undone first, so that a target the initial value meets is announced as done again.
    if (m_isCompleted)
        MarkUndone();
    m_property.Reset();
}

} // namespace Quofen
