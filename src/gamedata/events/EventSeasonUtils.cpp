/*
 * Builds season records from table rows and formats remaining time as short two-part text. A row
 * that does not fit is logged and skipped while the others still load, so one bad line does not
 * empty the table. The three time formatters form a chain: with the flag set, days hand over to
 * hours and hours to minutes once their leading number would be zero.
 */
#include "gamedata/events/EventSeasonUtils.h"

#include "framework/core/CSVReader.h"
#include "framework/core/MainGameUtils.h"
#include "framework/core/QFLog.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace Quofen::Brevani::EventSeason {

namespace {
constexpr const char* LOG_TAG = "[EventSeason] ";

// Empty parts are kept: "a&&b" gives three parts, and empty text gives one empty part. The parts
// are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::optional<IDateSource::LocalTime> ReadDate(std::string_view text)
{
    const auto date = MainGameUtils::TryParseDateTime(text);
    if (date.IsZero())
        return std::nullopt;
    using namespace std::chrono;
    // Only the calendar date is used, so the result is midnight at the start of that day, whatever
    // time the text holds.
    return sys_days(year{date.Year()} / month{static_cast<unsigned>(date.Month())} /
                    day{static_cast<unsigned>(date.Day())});
}

std::string TwoNumbers(long long first, long long second, char a, char b)
{
    // Numbers are padded to at least two digits: 5 and 7 with 'm' and 's' give "05m07s". The
    // buffer holds even two of the longest long long values.
    char text[64];
    std::snprintf(text, sizeof text, "%02lld%c%02lld%c", first, a, second, b);
    return text;
}

long long Whole(float seconds)
{
    return static_cast<long long>(std::floor(seconds));
}
} // namespace

std::vector<RewardData> EventSeasonUtils::FormatStringToRewardData(std::string_view rewardString, char objectSeparator,
                                                                   char valueSeparator)
{
    std::vector<RewardData> rewards;
    if (rewardString.empty())
        return rewards;
    // "Avatar-12&Frame-4&Theme-2" gives the values 12, 4 and 2 in that order, which matters
    // because the model finds its rewards by position.
    for (auto entry : Split(rewardString, objectSeparator)) {
        const auto parts = Split(entry, valueSeparator);
        if (parts.size() < 2)
            continue;
        RewardData reward;
        MainGameUtils::TryParseEnum(parts[0], reward.Type);
        auto value = CSVReader::GetValue<int32_t>(parts[1]);
        // Leaving out an unreadable entry shortens the list, so a row with three entries, one of
        // them bad, is later skipped for having too few.
        if (!value)
            continue;
        reward.Value = *value;
        rewards.push_back(reward);
    }
    return rewards;
}

std::vector<EventSeasonModel> EventSeasonUtils::FormatVerticalDataToEventSeason(
    const std::vector<std::vector<std::string>>& rows)
{
    std::vector<EventSeasonModel> seasons;
    int line = 1;
    for (const auto& row : rows) {
        // Raised before use, so the first element of `rows` is reported as row 2.
        ++line;
        // Checked first because the columns below are read by fixed index, up to 10.
        if (row.size() != COLUMN_COUNT) {
            QFLog::LogErrorTag(LOG_TAG, "season row " + std::to_string(line) + " has " + std::to_string(row.size()) +
                                            " fields, not " + std::to_string(COLUMN_COUNT) + "; skipped");
            continue;
        }
        auto duration = CSVReader::GetValue<int32_t>(row[5]);
        auto require = CSVReader::GetValue<int32_t>(row[7]);
        auto price = CSVReader::GetValue<int32_t>(row[9]);
        // These numbers have no fallback, so the row is dropped. Dates and enum names do have one:
        // no start limit, the earliest end, Song and AdsReward.
        if (!duration || !require || !price) {
            QFLog::LogErrorTag(LOG_TAG, "season row " + std::to_string(line) + " has a number that does not read; skipped");
            continue;
        }
        EventSeasonModel season;
        season.ID = row[0];
        season.Name = row[1];
        season.Info = row[2];
        season.StartTime = ReadDate(row[3]);
        season.EndTime = ReadDate(row[4]).value_or(IDateSource::LocalTime{});
        season.Duration = *duration;
        if (!MainGameUtils::TryParseEnum(row[6], season.UnlockType))
            season.UnlockType = FeatureUnlockType::Song;
        season.RequireValue = *require;
        if (!MainGameUtils::TryParseEnum(row[8], season.ObtainedType))
            season.ObtainedType = ObtainedType::AdsReward;
        season.ObtainedPrice = *price;
        season.Rewards = FormatStringToRewardData(row[10], '&', '-');
        if (season.Rewards.size() < REWARD_COUNT) {
            QFLog::LogErrorTag(LOG_TAG, "season row " + std::to_string(line) + " lists fewer than three rewards; skipped");
            continue;
        }
        seasons.push_back(std::move(season));
    }
    return seasons;
}

std::string EventSeasonUtils::DateTimeToDayString(float seconds, bool isForceFormatLower)
{
    const long long total = Whole(seconds);
    const long long days = total / 86400;
    if (days <= 0 && isForceFormatLower)
        return DateTimeToHourString(seconds, true);
    // 93784 seconds are one day and 7384 left over, giving "01d02h". Without the flag, five hours
    // read "00d05h".
    return TwoNumbers(days, total % 86400 / 3600, 'd', 'h');
}

std::string EventSeasonUtils::DateTimeToHourString(float seconds, bool isForceFormatLower)
{
    const long long total = Whole(seconds);
    const long long hours = total / 3600;
    if (hours <= 0 && isForceFormatLower)
        return DateTimeToMinuteString(seconds, false);
    // 3725 seconds give "01h02m"; the odd seconds are dropped.
    return TwoNumbers(hours, total % 3600 / 60, 'h', 'm');
}

std::string EventSeasonUtils::DateTimeToMinuteString(float seconds, bool)
{
    // Time that has run out shows as "00m00s" instead of negative numbers.
    if (seconds <= 0)
        return TwoNumbers(0, 0, 'm', 's');
    const long long total = Whole(seconds);
    // Fractions are rounded down first, so 125.9 seconds give "02m05s".
    return TwoNumbers(total / 60, total % 60, 'm', 's');
}

} // namespace Quofen::Brevani::EventSeason
