#pragma once

#include "gamedata/achievement/AchievementModels.h"

#include <functional>
#include <vector>

namespace Quofen {

// A counter that game events raise; every write is announced, even one that
// keeps the value, so conditions are re-evaluated after a restore.
class Property {
public:
    using Listener = std::function<void(Property&)>;

    explicit Property(PropertyModel data) : m_Data(std::move(data)) {}
    Property(std::string id, int32_t initialValue, int32_t value)
    {
        m_Data.ID = std::move(id);
        m_Data.InitValue = initialValue;
        SetValue(value);
    }

    const std::string& ID() const { return m_Data.ID; }
    AchievementTag Tag() const { return m_Data.Tag; }
    const PropertyModel& Data() const { return m_Data; }
    int32_t Value() const { return m_Data.CurrentValue; }
    void SetValue(int32_t value)
    {
        m_Data.CurrentValue = value;
        for (auto& listener : m_OnValueChanged)
            listener(*this);
    }
    void Reset() { SetValue(m_Data.InitValue); }
    void AddValueChangedListener(Listener listener) { m_OnValueChanged.push_back(std::move(listener)); }

private:
    PropertyModel m_Data;
    std::vector<Listener> m_OnValueChanged;
};

} // namespace Quofen
