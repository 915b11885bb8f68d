#pragma once

#include "gamedata/achievement/Operator.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quofen {

class AchievementManager;

// Unlocks when every one of its conditions holds.
class Achievement {
public:
    using Listener = std::function<void(Achievement&)>;

    // None when data or manager is missing. A locked one is initialised.
    static std::unique_ptr<Achievement> CreateAchievement(AchievementDataModel* data, AchievementManager* manager);

    void Initialize();
    void TryUnlockAchievement();
    // 0 to 1; a condition whose target is 0 or less counts as met.
    float GetCurrentProgress() const;
    std::string GetProgressString() const;
    void Reset();

    AchievementDataModel& Data() { return *m_data; }
    const AchievementDataModel& Data() const { return *m_data; }
    const std::string& DisplayName() const { return m_data->Title; }
    const std::string& ID() const { return m_data->ID; }
    const std::string& Description() const { return m_data->Description; }
    bool IsUnlocked() const { return m_data->IsUnlocked; }
    int32_t NumOperatorCompleted() const { return m_operatorCompleted; }

    void AddCompletedListener(Listener listener) { m_OnAchievementCompleted.push_back(std::move(listener)); }

private:
    Achievement(AchievementDataModel& data, AchievementManager& manager) : m_manager(&manager), m_data(&data) {}

    AchievementManager* m_manager;
    // Condition index -> its (shared) operator.
    std::vector<std::pair<const OperatorModel*, Operator*>> m_operatorsDic;
    AchievementDataModel* m_data;
    int32_t m_totalOperator = 0;
    int32_t m_operatorCompleted = 0;
    std::vector<Listener> m_OnAchievementCompleted;
};

} // namespace Quofen
