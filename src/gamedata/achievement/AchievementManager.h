#pragma once

#include "framework/core/SingletonMono.h"
#include "gamedata/achievement/Achievement.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quofen {

// Counters, shared conditions and achievements read from
// "Database/Achievement" and "Database/AchievementProperty", with their
// state kept in the player record. Only a game reload starts it.
class AchievementManager : public SingletonMono<AchievementManager> {
public:
    static constexpr const char* TYPE_NAME = "AchievementManager";
    static constexpr const char* LOG_TAG = "[AchievementManager] ";

    // Builds everything anew from the resource files and the saved texts.
    void Initialize();
    // The same from texts, for tests and tools; a missing text is no data.
    void Initialize(const std::optional<std::string>& achievementsText, const std::optional<std::string>& propertiesText);

    void LogAchievement(const std::string& achievementProperty, int32_t value, bool saveData);
    void IncreaseAchievementProperty(const std::string& propertyID, int32_t value);
    void SetPropertyValue(const std::string& propertyID, int32_t value);
    int32_t GetPropertyValue(const std::string& propertyID) const;  // -1 for an unknown id
    Property* GetProperty(const std::string& id) const;
    void ClaimAchievement(Achievement& achievement);
    void MarkAchievementAsClaimed(const std::string& id);
    void MarkAchievementAsUnlocked(const std::string& id);
    Achievement* GetAchievement(const std::string& id) const;
    std::vector<AchievementDataModel*> GetAchievementData() const;
    std::vector<AchievementDataModel*> GetAchievementData(AchievementTag tag) const;
    float GetAchievementProgress(const std::string& achievementID) const;
    std::optional<std::string> GetAchievementProgressString(const std::string& achievementID) const;
    bool IsAchievementCompletedHasClaimed() const;
    bool IsAchievementCompletedHasClaimed(AchievementTag tag) const;
    void ResetAchievementsByTag(AchievementTag tag);
    void ResetPropertiesByTag(AchievementTag tag);
    void SaveAchievementData();
    std::vector<Achievement*> CheckAllAchievements() const { return {}; }

    // The shared operator of the condition; none when its counter is unknown.
    Operator* AddOperator(OperatorModel& data);

    const std::map<std::string, std::unique_ptr<Achievement>>& AchievementsDic() const { return m_achievementsDic; }
    const std::map<std::string, std::unique_ptr<Operator>>& OperatorsDic() const { return m_operatorsDic; }
    const std::map<std::string, std::unique_ptr<Property>>& PropertiesDic() const { return m_Properties; }

    std::vector<std::function<void(Achievement&)>> OnAchievementUnlocked;

private:
    void Clear();
    void AddProperty(const PropertyModel& model);
    void AddAchievement(AchievementDataModel& data);
    void RestoreProperties();
    void CheckDailyReset();
    std::string StatesText() const;
    std::string PropertiesText() const;
    static bool AllClaimed(const std::vector<Achievement*>& achievements);

    // Declared before the operators and achievements that point into them.
    std::vector<AchievementDataModel> m_listAchievements;
    std::vector<PropertyModel> m_listProperties;
    std::map<std::string, std::unique_ptr<Property>> m_Properties;
    std::vector<std::string> m_PropertiesIDs;
    std::map<AchievementTag, std::vector<Property*>> m_PropertiesByTagDic;
    std::map<std::string, std::unique_ptr<Operator>> m_operatorsDic;
    std::vector<std::string> m_OperatorsIDs;
    std::map<std::string, std::unique_ptr<Achievement>> m_achievementsDic;
    std::vector<std::string> m_AchievementsIDs;
    std::map<AchievementTag, std::vector<Achievement*>> m_achievementsByTagDic;
};

} // namespace Quofen
