/*
 * Applies the player's own numbers to a page in place and derives texts and staleness from plain
 * values, without keeping anything between calls. A page holds the player twice, as its own record
 * and possibly as a listed row; SortCachedData and ApplyPlayer keep the two in step by matching
 * userID.
 */
#include "home/leaderboard/LeaderboardRanking.h"

#include <algorithm>

namespace Quofen::Tessiro::UI {

namespace {

// Null when the list, the player's record or a matching row is missing. The pointer leads into the
// list, so it must be used before the list is sorted or resized.
LeaderboardRanking::Row* OwnRow(LeaderboardRanking::Page& page) {
    if (!page.players || !page.currentUser) return nullptr;
    for (auto& row : *page.players)
        if (row.userID == page.currentUser->userID) return &row;
    return nullptr;
}

}  // namespace

void LeaderboardRanking::SortCachedData(Page& page, int32_t starCollected) {
    if (!page.currentUser) page.currentUser.emplace();
    if (!page.players) page.players.emplace();
    auto& me = *page.currentUser;
    auto& players = *page.players;
    me.score = starCollected;
    const auto byScore = [](const Row& a, const Row& b) { return a.score > b.score; };
    // Up to rank 100 the player counts as listed: the row's score is updated and none is added.
    // Rank 0 takes this way too.
    if (me.rank <= TOP_COUNT) {
        if (Row* own = OwnRow(page)) own->score = me.score;
        std::stable_sort(players.begin(), players.end(), byScore);
    } else {
        players.push_back(me);
        // The sort is stable and the player was appended last, so a tie goes to the row already
        // listed. With 100 rows and a lowest score of 50, a total of 50 lands in place 101 and is
        // cut.
        std::stable_sort(players.begin(), players.end(), byScore);
        if (players.size() > static_cast<std::size_t>(TOP_COUNT)) players.resize(TOP_COUNT);
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i].rank = static_cast<int32_t>(i + 1);
        // A player who was cut from the list matches no row and keeps the old rank, for example
        // 340.
        if (players[i].userID == me.userID) me.rank = players[i].rank;
    }
}

void LeaderboardRanking::ApplyPlayer(Page& page, int32_t avatarID, int32_t frameID, const std::string& username,
                                     const std::string& displayName, bool isVIP) {
    const auto apply = [&](Row& row) {
        row.avatarID = avatarID;
        row.frameID = frameID;
        row.username = username;
        row.displayName = displayName;
        row.isVIP = isVIP;
    };
    if (Row* own = OwnRow(page)) apply(*own);
    if (page.currentUser) apply(*page.currentUser);
}

std::string LeaderboardRanking::ShowRank(int32_t rank) {
    // The limits themselves belong to the step below: 1001 gives "1000+", 1000 gives "500+", 500
    // gives "100+" and 100 is printed as it is.
    if (rank > 1000) return "1000+";
    if (rank > 500) return "500+";
    if (rank > 100) return "100+";
    if (rank < 0) return "???";
    return std::to_string(rank);
}

std::string LeaderboardRanking::ShortenName(const std::string& name) {
    if (name.empty()) return "Me";
    std::size_t units = 0, at = 0;
    while (at < name.size()) {
        const auto lead = static_cast<unsigned char>(name[at]);
        // The lead byte gives the length of a UTF-8 sequence. A stray continuation byte counts as
        // 1, so the loop still moves on.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A four-byte code point is a surrogate pair in UTF-16. After 11 letters an emoji would
        // make 13 units, so the 11 letters are returned.
        const std::size_t codeUnits = length == 4 ? 2 : 1;
        if (units + codeUnits > NAME_UNITS) return name.substr(0, at);
        units += codeUnits;
        // Keeps a sequence broken off at the end from moving past the text.
        at = std::min(name.size(), at + length);
    }
    return name;
}

bool LeaderboardRanking::IsStale(int64_t nowSeconds, int64_t fetchedGlobal, int64_t fetchedLocal,
                                 double refreshRate) {
    return IsStale(nowSeconds, std::vector<int64_t>{fetchedGlobal, fetchedLocal}, refreshRate);
}

bool LeaderboardRanking::IsStale(int64_t nowSeconds, const std::vector<int64_t>& fetchedTimes, double refreshRate) {
    // Also protects the dereferences below, which need at least one time.
    if (fetchedTimes.empty()) return true;
    const auto [oldest, newest] = std::minmax_element(fetchedTimes.begin(), fetchedTimes.end());
    if (*newest > nowSeconds) return true;
    // At a rate of 3600 an age of 3599 is fresh and 3600 is stale. The negated form makes a NaN
    // rate stale as well.
    return !(refreshRate > static_cast<double>(nowSeconds - *oldest));
}

}  // namespace Quofen::Tessiro::UI
