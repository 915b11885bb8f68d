#pragma once
// The board rules that need no screen: merging the player's own numbers into
// a page and ranking it again, the rank and name texts of a row, and the age
// test of the cached pages.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ports/LeaderboardRecords.h"

namespace Quofen::Tessiro::UI {

class LeaderboardRanking {
public:
    using Page = LeaderboardRecords::LeaderboardData;
    using Row = LeaderboardRecords::UserLeaderboardData;

    static constexpr int TOP_COUNT = 100;
    static constexpr std::size_t NAME_UNITS = 12;

    // The player's total stars become their score; a player outside the top
    // 100 with a total that beats a listed row is sorted in, and the page is
    // cut to 100 and numbered from 1 again.
    static void SortCachedData(Page& page, int32_t starCollected);
    // The player's chosen look and names on the page's own record and on
    // their row in the list.
    static void ApplyPlayer(Page& page, int32_t avatarID, int32_t frameID, const std::string& username,
                            const std::string& displayName, bool isVIP);

    static std::string ShowRank(int32_t rank);
    // "Me" for no name; else at most 12 UTF-16 units, never cut inside a
    // code point.
    static std::string ShortenName(const std::string& name);

    // The cache is stale when refreshRate is not above its age (from the
    // older page); a page dated after `now` counts as stale too.
    static bool IsStale(int64_t nowSeconds, int64_t fetchedGlobal, int64_t fetchedLocal, double refreshRate);
    // The same rule over any number of pages: the oldest page gives the age,
    // and any page dated after `now` makes the whole cache stale. No page
    // is stale.
    static bool IsStale(int64_t nowSeconds, const std::vector<int64_t>& fetchedTimes, double refreshRate);
};

}  // namespace Quofen::Tessiro::UI
