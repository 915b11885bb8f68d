/*
 * Builds counters, operators and achievements from two JSON texts and keeps their progress in the
 * player profile. A counter write travels from Property to its operators, from there to the
 * achievements, and on an unlock to OnAchievementUnlocked, all within the same call. Initialize
 * has to run before lookups find anything, and it needs the profile manager and a date source in
 * place. SaveAchievementData puts counters and flags back into the profile as text.
 */
#include "gamedata/achievement/AchievementManager.h"

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/Port.h"
#include "gamedata/profile/ProfileManager.h"

#include <chrono>

namespace Quofen {

namespace {
ProfileManager& Profile()
{
    return *ProfileManager::Instance();
}
} // namespace

void AchievementManager::Initialize()
{
    Initialize(engine::Resources::LoadText(GameDataFilePath::ACHIEVEMENT_DATA),
               engine::Resources::LoadText(GameDataFilePath::ACHIEVEMENT_PROPERTY));
}

void AchievementManager::Clear()
{
    // Listeners point from counters to operators to achievements: drop the
    // achievements first, the counters last.
    m_achievementsDic.clear();
    m_achievementsByTagDic.clear();
    m_AchievementsIDs.clear();
    m_operatorsDic.clear();
    m_OperatorsIDs.clear();
    m_Properties.clear();
    m_PropertiesIDs.clear();
    m_PropertiesByTagDic.clear();
}

void AchievementManager::Initialize(const std::optional<std::string>& achievementsText,
                                    const std::optional<std::string>& propertiesText)
{
    // The old achievements hold pointers into m_listAchievements, so they go before the list is
    // emptied and refilled.
    Clear();

    m_listAchievements.clear();
    if (achievementsText) {
        if (auto list = engine::json::FromText<AchievementModelList>(*achievementsText))
            m_listAchievements = std::move(list->ListAchievements);
        else
            QFLog::LogErrorTag(LOG_TAG, "the achievement list is no JSON object");
    }
    // A first start has no saved flags; storing the defaults also lets RestoreProperties pass its
    // check for this text.
    if (Profile().AchievementUserValue().empty())
        Profile().SetAchievementUserValue(StatesText());
    const auto saved = engine::json::FromText<AchievementUserModelList>(Profile().AchievementUserValue())
                           .value_or(AchievementUserModelList{});
    for (auto& a : m_listAchievements) {
        for (const auto& user : saved.ListAchievements)
            if (user.ID == a.ID) {
                a.IsClaimed = user.IsClaimed;
                a.IsUnlocked = user.IsUnlocked;
                break;
            }
        // Worked out again from the restored counters.
        a.IsUnlocked = false;
    }

    m_listProperties.clear();
    if (propertiesText) {
        if (auto list = engine::json::FromText<PropertyModelList>(*propertiesText))
            m_listProperties = std::move(list->ListProperty);
        else
            QFLog::LogErrorTag(LOG_TAG, "the achievement counter list is no JSON object");
    }

    // Counters come first, since AddOperator looks them up while an achievement is built. The
    // achievements store addresses of elements of m_listAchievements, so the list must not grow or
    // be reordered from here on.
    for (const auto& model : m_listProperties)
        AddProperty(model);
    for (auto& data : m_listAchievements)
        AddAchievement(data);

    // Restored after the operators listen, so that each write re-evaluates them and unlocks what
    // was reached earlier. The daily reset follows, or the restore would bring the old values
    // back.
    RestoreProperties();
    CheckDailyReset();
}

void AchievementManager::AddProperty(const PropertyModel& model)
{
    // The first record of an id wins; a later duplicate is left out.
    if (m_Properties.count(model.ID))
        return;
    auto property = std::make_unique<Property>(model);
    m_PropertiesByTagDic[model.Tag].push_back(property.get());
    // Keeps the order of the resource text, which the map, sorted by id, loses.
    m_PropertiesIDs.push_back(model.ID);
    m_Properties.emplace(model.ID, std::move(property));
}

void AchievementManager::AddAchievement(AchievementDataModel& data)
{
    if (m_achievementsDic.count(data.ID))
        return;
    auto achievement = Achievement::CreateAchievement(&data, this);
    if (!achievement)
        return;
    achievement->AddCompletedListener([this](Achievement& unlocked) {
        auto listeners = OnAchievementUnlocked;
        for (auto& listener : listeners)
            listener(unlocked);
    });
    m_achievementsByTagDic[data.Tag].push_back(achievement.get());
    m_AchievementsIDs.push_back(data.ID);
    m_achievementsDic.emplace(data.ID, std::move(achievement));
}

Operator* AchievementManager::AddOperator(OperatorModel& data)
{
    // The key makes equal conditions share one operator: play_song with target 10 gives
    // play_song10 in whichever achievement asks. It is written into the caller's record too.
    data.ID = data.PropertyID + std::to_string(data.TargetValue);
    if (auto it = m_operatorsDic.find(data.ID); it != m_operatorsDic.end())
        return it->second.get();
    auto property = m_Properties.find(data.PropertyID);
    if (property == m_Properties.end())
        return nullptr;
    // The operator registers itself with the counter by its own address, so it is built on the
    // heap and stays put when the pointer moves into the map.
    auto op = std::make_unique<Operator>(data, *property->second);
    Operator* raw = op.get();
    m_OperatorsIDs.push_back(data.ID);
    m_operatorsDic.emplace(data.ID, std::move(op));
    return raw;
}

void AchievementManager::RestoreProperties()
{
    if (Profile().AchievementUserValue().empty() || Profile().AchievementPropertiesValue().empty())
        return;
    const auto saved = engine::json::FromText<PropertyModelList>(Profile().AchievementPropertiesValue())
                           .value_or(PropertyModelList{});
    for (const auto& id : m_PropertiesIDs) {
        // A counter missing from the saved text gets 0, and SetValue still announces it.
        int32_t value = 0;
        for (const auto& model : saved.ListProperty)
            if (model.ID == id) {
                value = model.CurrentValue;
                break;
            }
        m_Properties.at(id)->SetValue(value);
    }
    // Brings the stored text in line with the present counters: new ids are added, ids no longer
    // listed drop out.
    Profile().SetAchievementPropertiesValue(PropertiesText());
}

std::string AchievementManager::StatesText() const
{
    AchievementUserModelList states;
    // Reads the list and not the map, because Initialize asks for this text before any achievement
    // exists. The achievements change the same records, so the flags are current.
    for (const auto& a : m_listAchievements)
        states.ListAchievements.push_back({a.ID, a.IsClaimed, a.IsUnlocked});
    return engine::json::ToText(states);
}

std::string AchievementManager::PropertiesText() const
{
    PropertyModelList properties;
    for (const auto& id : m_PropertiesIDs)
        properties.ListProperty.push_back(m_Properties.at(id)->Data());
    return engine::json::ToText(properties);
}

void AchievementManager::CheckDailyReset()
{
    auto& dates = Port<IDateSource>::Get();
    const auto now = dates.Now();
    const std::string stored = engine::Prefs::GetString(QFPlayerPrefsDefine::DAILY_ACHIEVEMENTS);
    const auto last = stored.empty() ? std::nullopt : dates.Parse(stored);
    // With no readable date there is nothing to compare with, so counting starts today without a
    // reset.
    if (!last) {
        engine::Prefs::SetString(QFPlayerPrefsDefine::DAILY_ACHIEVEMENTS, dates.Format(now));
        return;
    }
    using std::chrono::days;
    // Whole days count, not 24 hours: 23:50 and 00:10 the next day differ and reset, 00:10 and
    // 23:50 of one day do not. A clock set back gives no reset either.
    if (std::chrono::floor<days>(*last) >= std::chrono::floor<days>(now))
        return;
    engine::Prefs::SetString(QFPlayerPrefsDefine::DAILY_ACHIEVEMENTS, dates.Format(now));
    ResetAchievementsByTag(AchievementTag::Daily);
    // Kept, or the next start would restore yesterday's daily counters.
    SaveAchievementData();
}

void AchievementManager::LogAchievement(const std::string& achievementProperty, int32_t value, bool saveData)
{
    // Operators and achievements react inside SetValue, so a save below already holds an unlock
    // that this value caused. An unknown id changes no counter, yet the save still runs.
    if (auto* property = GetProperty(achievementProperty))
        property->SetValue(property->Value() + value);
    if (saveData)
        SaveAchievementData();
}

void AchievementManager::IncreaseAchievementProperty(const std::string& propertyID, int32_t value)
{
    if (auto* property = GetProperty(propertyID))
        property->SetValue(property->Value() + value);
}

void AchievementManager::SetPropertyValue(const std::string& propertyID, int32_t value)
{
    if (auto* property = GetProperty(propertyID))
        property->SetValue(value);
}

int32_t AchievementManager::GetPropertyValue(const std::string& propertyID) const
{
    const auto* property = GetProperty(propertyID);
    return property ? property->Value() : -1;
}

Property* AchievementManager::GetProperty(const std::string& id) const
{
    auto it = m_Properties.find(id);
    return it == m_Properties.end() ? nullptr : it->second.get();
}

void AchievementManager::ClaimAchievement(Achievement& achievement)
{
    auto& data = achievement.Data();
    if (data.IsClaimed)
        return;
    // Set before the coins are paid, so a second call for the same achievement returns early.
    data.IsClaimed = true;
    for (const auto& reward : data.ListReward)
        if (reward.Type == RewardType::Coin)
            Profile().CurrencyCoinEarn(reward.Value, "achievement", Profile().Level());
    EventDispatcher::Instance()->PostEvent(QFEventID::AchievementDisplayStatus);
    SaveAchievementData();
}

void AchievementManager::MarkAchievementAsClaimed(const std::string& id)
{
    // Only the flag changes: nothing is saved and no event is posted.
    if (auto* a = GetAchievement(id))
        a->Data().IsClaimed = true;
}

void AchievementManager::MarkAchievementAsUnlocked(const std::string& id)
{
    if (auto* a = GetAchievement(id))
        a->Data().IsUnlocked = true;
}

Achievement* AchievementManager::GetAchievement(const std::string& id) const
{
    auto it = m_achievementsDic.find(id);
    return it == m_achievementsDic.end() ? nullptr : it->second.get();
}

std::vector<AchievementDataModel*> AchievementManager::GetAchievementData() const
{
    std::vector<AchievementDataModel*> result;
    // The pointers lead into m_listAchievements and hold until the next Initialize.
    for (const auto& id : m_AchievementsIDs)
        result.push_back(&m_achievementsDic.at(id)->Data());
    return result;
}

std::vector<AchievementDataModel*> AchievementManager::GetAchievementData(AchievementTag tag) const
{
    std::vector<AchievementDataModel*> result;
    if (auto it = m_achievementsByTagDic.find(tag); it != m_achievementsByTagDic.end())
        for (auto* a : it->second)
            result.push_back(&a->Data());
    return result;
}

float AchievementManager::GetAchievementProgress(const std::string& achievementID) const
{
    const auto* a = GetAchievement(achievementID);
    return a ? a->GetCurrentProgress() : 0.0f;
}

std::optional<std::string> AchievementManager::GetAchievementProgressString(const std::string& achievementID) const
{
    const auto* a = GetAchievement(achievementID);
    if (!a)
        return std::nullopt;
    return a->GetProgressString();
}

bool AchievementManager::AllClaimed(const std::vector<Achievement*>& achievements)
{
    // Locked achievements are passed over, so one claimed and one locked give true, as does an
    // empty list.
    for (const auto* a : achievements)
        if (a->IsUnlocked() && !a->Data().IsClaimed)
            return false;
    return true;
}

bool AchievementManager::IsAchievementCompletedHasClaimed() const
{
    std::vector<Achievement*> all;
    for (const auto& id : m_AchievementsIDs)
        all.push_back(m_achievementsDic.at(id).get());
    return AllClaimed(all);
}

bool AchievementManager::IsAchievementCompletedHasClaimed(AchievementTag tag) const
{
    auto it = m_achievementsByTagDic.find(tag);
    return it == m_achievementsByTagDic.end() || AllClaimed(it->second);
}

void AchievementManager::ResetAchievementsByTag(AchievementTag tag)
{
    // Each achievement's Reset also puts its counters back to their initial values, and other
    // operators on those counters are re-evaluated with them.
    if (auto it = m_achievementsByTagDic.find(tag); it != m_achievementsByTagDic.end())
        for (auto* a : it->second)
            a->Reset();
}

void AchievementManager::ResetPropertiesByTag(AchievementTag tag)
{
    // Writes the counters alone. Achievements already unlocked keep their flags, since the
    // callback for an undone operator does nothing.
    if (auto it = m_PropertiesByTagDic.find(tag); it != m_PropertiesByTagDic.end())
        for (auto* p : it->second)
            p->Reset();
}

void AchievementManager::SaveAchievementData()
{
    // Both texts are set before the save, so counters and flags come from the same moment.
    Profile().SetAchievementPropertiesValue(PropertiesText());
    Profile().SetAchievementUserValue(StatesText());
    Profile().SaveLocalUserData(false);
}

} // namespace Quofen
