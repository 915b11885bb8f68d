/*
 * Holds the state of one condition between counter changes: the last value seen, whether it is
 * met, and the callbacks for both directions. Evaluate updates it from the counter's
 * announcements, so readers get stored results.
 */
#pragma once

#include "gamedata/achievement/Property.h"

#include <functional>
#include <vector>

namespace Quofen {

// One condition "counter at least target", shared by every achievement that
// asks the same of the same counter.
class Operator {
public:
    using Callback = std::function<void(Operator&)>;

    Operator(OperatorModel data, Property& property);

    const std::string& ID() const { return m_data.ID; }
    const std::string& PropertyID() const { return m_data.PropertyID; }
    int32_t TargetValue() const { return m_data.TargetValue; }
    bool IsSoloUse() const { return m_data.IsSoloUse; }
    int32_t CurrentValue() const { return m_currentValue; }
    bool IsCompleted() const { return m_isCompleted; }

    void SetOperatorCompleteCallBack(Callback callback);
    void SetOperatorUndoneCallback(Callback callback);
    void MarkDone();
    void MarkUndone();
    void Reset();

private:
    void Evaluate(const Property& property);

    OperatorModel m_data;
    // Not owned; it must outlive the operator, whose Reset writes to it.
    Property& m_property;
    // Follows the counter's writes; 0 until the first one after construction.
    int32_t m_currentValue = 0;
    bool m_isCompleted = false;
    std::vector<Callback> m_onOperatorDone;
    std::vector<Callback> m_onOperatorUndone;
};

} // namespace Quofen
