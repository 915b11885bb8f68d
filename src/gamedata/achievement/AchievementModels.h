/*
 * Plain records that carry the achievement data between JSON text and the classes that act on it.
 * The flags in AchievementUserModel are matched to achievements by ID, while PropertyModel serves
 * twice: as a counter's definition and as its saved value. TESSIRO_RECORD names a struct's fields
 * again, so both places change together when a field is added.
 */
#pragma once
// The achievement engine's records: the resource files' achievements and
// counters, and the saved state kept in two text fields of the player record.
#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quofen {

enum class AchievementTag : int32_t { Daily = 0, Once = 1 };
enum class RewardType : int32_t { None = 0, Coin = 1, Life = 2, Song = 3 };

// Counter ids.
struct AchievementID {
    // Matched by exact text against PropertyModel::ID; LogAchievement passes over an id that no
    // counter has.
    static constexpr const char* PLAY_SONG = "play_song";
    static constexpr const char* REVIVE = "revive";
    static constexpr const char* UNLOCK_SONG = "unlock_song";
    static constexpr const char* GET_STAR = "get_star";
    static constexpr const char* DAILY_3_STAR = "daily_3_star";
    static constexpr const char* DAILY_PLAY_SONG = "daily_play_song";
    static constexpr const char* DAILY_UNLOCK_SONG = "daily_unlock_song";
    static constexpr const char* DAILY_REVIVE = "daily_revive";
    static constexpr const char* LOGIN_FACEBOOK = "login_facebook";
};

struct OperatorModel {
    std::string ID;  // PropertyID + TargetValue, set by the engine
    // Has to name an existing counter, or the achievement that asks for it stays locked.
    std::string PropertyID;
    // 0 or less is met from the start.
    int32_t TargetValue = 0;
    // When set, the operator keeps the first callback of each kind and ignores later ones.
    bool IsSoloUse = false;
};
TESSIRO_RECORD(OperatorModel, ID, PropertyID, TargetValue, IsSoloUse)

struct RewardDataModel {
    RewardType Type = RewardType::None;
    std::string TypeString;
    int32_t Value = 0;
};
TESSIRO_RECORD(RewardDataModel, Type, TypeString, Value)

struct AchievementUserModel {
    std::string ID;
    bool IsClaimed = false;
    bool IsUnlocked = false;
};
TESSIRO_RECORD(AchievementUserModel, ID, IsClaimed, IsUnlocked)

struct AchievementUserModelList {
    std::vector<AchievementUserModel> ListAchievements;
};
TESSIRO_RECORD(AchievementUserModelList, ListAchievements)

struct AchievementDataModel {
    std::string ID;
    std::string AchievementListID;
    std::string Title;
    std::string Description;
    std::string Icon;
    std::vector<OperatorModel> ListConditions;
    std::vector<RewardDataModel> ListReward;
    // Changed in place through the achievement built on this record and read back when the state
    // is saved.
    bool IsClaimed = false;
    bool IsUnlocked = false;
    // A record left without a tag takes part in the daily reset.
    AchievementTag Tag = AchievementTag::Daily;

    void Copy(const AchievementUserModel& user)
    {
        ID = user.ID;
        IsClaimed = user.IsClaimed;
        IsUnlocked = user.IsUnlocked;
    }
    // Leaves the texts, Icon, AchievementListID and Tag as they are.
    void Copy(const AchievementDataModel& other)
    {
        ID = other.ID;
        ListConditions = other.ListConditions;
        ListReward = other.ListReward;
        IsClaimed = other.IsClaimed;
        IsUnlocked = other.IsUnlocked;
    }
};
TESSIRO_RECORD(AchievementDataModel, ID, AchievementListID, Title, Description, Icon, ListConditions, ListReward,
               IsClaimed, IsUnlocked, Tag)

struct AchievementModelList {
    std::vector<AchievementDataModel> ListAchievements;
};
TESSIRO_RECORD(AchievementModelList, ListAchievements)

struct PropertyModel {
    std::string ID;
    int32_t CurrentValue = 0;
    // The value that a reset returns to; a counter built from this record starts with
    // CurrentValue.
    int32_t InitValue = 0;
    AchievementTag Tag = AchievementTag::Daily;

    void Copy(const PropertyModel& model) { *this = model; }
};
TESSIRO_RECORD(PropertyModel, ID, CurrentValue, InitValue, Tag)

struct PropertyModelList {
    std::vector<PropertyModel> ListProperty;
};
TESSIRO_RECORD(PropertyModelList, ListProperty)

} // namespace Quofen
