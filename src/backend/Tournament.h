#pragma once
// Tournaments as the account carries them: the entries under the metadata
// key "tournaments_data", the state of the latest one of a kind, and the
// record a join or a ranking read gives back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "services/gameserver/StringMapJson.h"

namespace Quofen::NakamaClient {

enum class TournamentType { KingsCup = 1, Racing = 2, Weekly = 3 };
enum class TournamentState { Active = 0, Inactive = 1 };
enum class Operator { Increase = 0, Best = 1 };

namespace OperatorType {
inline constexpr const char* Increase = "incr";
inline constexpr const char* Best = "best";
}  // namespace OperatorType

struct TournamentData {
    std::string title;
    std::string description;
    std::int64_t startTime = 0;
    std::int32_t duration = 0;
    std::int32_t limitedScore = 0;

    // What is left at `nowUtc` (unix seconds) as "hh:mm:ss": hours of the
    // day, so whole days are not shown; an ended tournament shows 00:00:00.
    std::string TimeLeft(std::int64_t nowUtc) const;
    std::string TimeLeft() const;

    // From a reply's "tournament" object; "title", "description",
    // "start_time" and "duration" are required (ClientError).
    static TournamentData FromMap(const services::gameserver::StringMap& map);
};

TESSIRO_RECORD(TournamentData, title, description, startTime, duration, limitedScore)

struct TournamentStatus {
    TournamentState state = TournamentState::Inactive;
    bool isClaimed = false;
    std::int32_t rank = -1;
};

using TournamentEntries = std::vector<services::gameserver::StringMap>;

// The entries of the metadata's "tournaments_data" value (an object of
// objects), in the object's order; ClientError when it is not that.
TournamentEntries ReadTournamentEntries(const std::string& text);

// The latest entry of the category (greatest start time above 0) decides;
// no entries, or none of the category: (Inactive, false, -1).
TournamentStatus DefineTournamentState(const std::optional<TournamentEntries>& entries, TournamentType type,
                                       std::int64_t nowUnix);

}  // namespace Quofen::NakamaClient
