#pragma once
// One page of a leaderboard as the popups receive and cache it. The field
// names are the JSON keys of those caches, so they are spelled as stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Quofen::LeaderboardRecords {

struct UserLeaderboardData {
    std::string userID;
    std::string username;
    std::string displayName;
    std::int32_t score = 0;
    std::string countryCode;
    std::int32_t rank = 0;
    std::int32_t avatarID = 0;
    std::int32_t frameID = 0;
    bool isVIP = false;
};

TESSIRO_RECORD(UserLeaderboardData, userID, username, displayName, score, countryCode, rank, avatarID, frameID, isVIP)

struct LeaderboardData {
    std::optional<std::vector<UserLeaderboardData>> players;
    std::optional<UserLeaderboardData> currentUser;
    std::optional<std::string> prevCursor;
    std::optional<std::string> nextCursor;
    std::int64_t fetchedTime = 0;
};

TESSIRO_RECORD(LeaderboardData, players, currentUser, prevCursor, nextCursor, fetchedTime)

}  // namespace Quofen::LeaderboardRecords
