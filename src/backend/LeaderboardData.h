#pragma once
// One page of a leaderboard as the popups receive and cache it. The field
// names are the JSON keys of those caches, so they are spelled as stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "framework/ports/LeaderboardRecords.h"
#include "services/gameserver/StringMapJson.h"

namespace Quofen::NakamaClient {

using ::Quofen::LeaderboardRecords::UserLeaderboardData;
using ::Quofen::LeaderboardRecords::LeaderboardData;

// Reading a page out of a server function's reply. Other players' names,
// ids and locations are outside text: ids and names are cut to a bounded
// length, and a location that is not two letters A-Z reads as "".
namespace LeaderboardPage {

inline constexpr std::size_t MAX_ID_BYTES = 128;
inline constexpr std::size_t MAX_NAME_BYTES = 255;

// The row rules of the three pages: the star and battle boards take the user
// name from the account and differ in the premium mark; a tournament page
// keeps the record's user name.
struct RowRules {
    bool readVip = false;
    bool usernameFromAccount = true;
};

// The star or battle page: empty when the reply lacks "records",
// "accounts", "owner_record" or "owner_account"; throws ClientError for a
// malformed or missing value the page needs (a score that is not a whole
// number, a record without "rank", ...).
std::optional<LeaderboardData> Read(const services::gameserver::StringMap& reply, bool readVip,
                                    std::int64_t fetchedTime);

// The rows of "records" matched against "accounts" (either may be absent
// for a tournament page, see GetTournamentRanking).
std::vector<UserLeaderboardData> Rows(const std::vector<services::gameserver::StringMap>& records,
                                      const std::vector<services::gameserver::StringMap>& accounts,
                                      const RowRules& rules);

// Fields of a row taken from its owner's account: location, names as the
// rules say, and the metadata's "avatar_id", "frame_id" (kept when absent
// or empty) and, when read, the premium value of "is_vip" (kept when it is
// not a whole number).
void ApplyAccount(UserLeaderboardData& row, const services::gameserver::StringMap& account, const RowRules& rules,
                  std::int32_t& premium);

// "12" -> 12; ClientError for anything but a 32-bit whole number (blanks
// around it allowed). An empty score reads as 0 (ScoreOf).
std::int32_t WholeNumber(const std::string& text, const std::string& what);
std::optional<std::int32_t> TryWholeNumber(const std::string& text);
std::int32_t ScoreOf(const std::string& text);

// Outside text made safe to show and store.
std::string Bounded(const std::string& text, std::size_t maxBytes);
std::string CountryOrEmpty(const std::string& text);

}  // namespace LeaderboardPage

}  // namespace Quofen::NakamaClient
