#pragma once

#include "gamedata/events/EventSeasonModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quofen::Brevani::EventSeason {

class EventSeasonUtils {
public:
    static constexpr size_t COLUMN_COUNT = 11;
    static constexpr size_t REWARD_COUNT = 3;

    // The seasons of the table's rows. A row with another number of fields,
    // a number that does not read or fewer than three rewards is skipped
    // with a log line.
    static std::vector<EventSeasonModel> FormatVerticalDataToEventSeason(
        const std::vector<std::vector<std::string>>& rows);
    // "Avatar-12&Frame-7&Theme-3"; an unknown type reads as Avatar, an
    // entry whose id does not read is dropped.
    static std::vector<RewardData> FormatStringToRewardData(std::string_view rewardString, char objectSeparator,
                                                            char valueSeparator);

    static std::string DateTimeToDayString(float seconds, bool isForceFormatLower);
    static std::string DateTimeToHourString(float seconds, bool isForceFormatLower);
    static std::string DateTimeToMinuteString(float seconds, bool isForceFormatLower);
};

} // namespace Quofen::Brevani::EventSeason
