#pragma once
// One row of the season table "Database/EventSeasonData".
#include "framework/core/EnumMembers.h"
#include "framework/ports/IDateSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quofen::Brevani::EventSeason {

enum class FeatureUnlockType : int32_t { Song = 0, Day = 1 };
QF_ENUM_MEMBERS(FeatureUnlockType, Song, Day)

enum class ObtainedType : int32_t { AdsReward = 0 };
QF_ENUM_MEMBERS(ObtainedType, AdsReward)

enum class RewardType : int32_t { Avatar = 0, Frame = 1, Theme = 2 };
QF_ENUM_MEMBERS(RewardType, Avatar, Frame, Theme)

struct RewardData {
    RewardType Type = RewardType::Avatar;
    int32_t Value = 0;
};

struct EventSeasonModel {
    std::string ID;
    std::string Name;
    std::string Info;
    // None: no start limit.
    std::optional<IDateSource::LocalTime> StartTime;
    // An empty or unreadable column gives the earliest date, closing the season.
    IDateSource::LocalTime EndTime{};
    int32_t Duration = 0;
    FeatureUnlockType UnlockType = FeatureUnlockType::Song;
    int32_t RequireValue = 0;
    Brevani::EventSeason::ObtainedType ObtainedType = ObtainedType::AdsReward;
    int32_t ObtainedPrice = 0;
    // By position: the avatar, the frame, the theme.
    std::vector<RewardData> Rewards;

    int32_t AvatarID() const { return Rewards.size() > 0 ? Rewards[0].Value : 0; }
    int32_t FrameID() const { return Rewards.size() > 1 ? Rewards[1].Value : 0; }
    int32_t ThemeID() const { return Rewards.size() > 2 ? Rewards[2].Value : 0; }
    std::vector<int32_t> RewardValues() const
    {
        std::vector<int32_t> values;
        for (const auto& r : Rewards)
            values.push_back(r.Value);
        return values;
    }
};

} // namespace Quofen::Brevani::EventSeason
