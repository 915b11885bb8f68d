// The board rules behind the score leaderboard: merging the player's total
// into a page, the rank texts, the name cut and the age of the caches.
#include <gtest/gtest.h>

#include <string>

#include "home/leaderboard/LeaderboardRanking.h"
#include "home/leaderboard/UIPopUpLeaderboardUser.h"

using Quofen::Tessiro::UI::LeaderboardRanking;
using Quofen::Tessiro::UI::UIPopUpLeaderboardUser;
using Page = LeaderboardRanking::Page;
using Row = LeaderboardRanking::Row;

namespace {

// 100 rows scored 1000, 990, ... 10 (ranks 1 to 100); the player is "me".
Page TopHundred(int32_t myRank) {
    Page page;
    page.players.emplace();
    for (int i = 0; i < 100; ++i) {
        Row row;
        row.userID = "u" + std::to_string(i);
        row.score = 1000 - 10 * i;
        row.rank = i + 1;
        page.players->push_back(row);
    }
    Row me;
    me.userID = "me";
    me.rank = myRank;
    page.currentUser = me;
    return page;
}

}  // namespace

TEST(LeaderboardRanking, APlayerRanked250WithAWinningTotalEntersTheTopHundred) {
    Page page = TopHundred(250);
    LeaderboardRanking::SortCachedData(page, 505);
    ASSERT_EQ(page.players->size(), 100u);
    EXPECT_EQ(page.currentUser->rank, 51);
    EXPECT_EQ((*page.players)[50].userID, "me");
    EXPECT_EQ((*page.players)[50].score, 505);
    EXPECT_EQ(page.players->back().userID, "u98");  // the last row fell off
    for (int i = 0; i < 100; ++i) EXPECT_EQ((*page.players)[static_cast<std::size_t>(i)].rank, i + 1);
    EXPECT_EQ(UIPopUpLeaderboardUser::ShowRank(page.currentUser->rank), "51");
}

TEST(LeaderboardRanking, APlayerRanked250WithALowTotalKeepsTheBackendRank) {
    Page page = TopHundred(250);
    LeaderboardRanking::SortCachedData(page, 5);
    ASSERT_EQ(page.players->size(), 100u);
    EXPECT_EQ(page.currentUser->rank, 250);
    EXPECT_EQ(UIPopUpLeaderboardUser::ShowRank(page.currentUser->rank), "100+");
}

TEST(LeaderboardRanking, AListedPlayerMovesWithTheNewTotal) {
    Page page = TopHundred(0);
    (*page.players)[99].userID = "me";
    page.currentUser->rank = 100;
    LeaderboardRanking::SortCachedData(page, 2000);
    EXPECT_EQ((*page.players)[0].userID, "me");
    EXPECT_EQ((*page.players)[0].score, 2000);
    EXPECT_EQ(page.currentUser->rank, 1);
    EXPECT_EQ(page.players->size(), 100u);
}

TEST(LeaderboardRanking, ThePlayersLookAndNamesReachTheirOwnRecordAndRow) {
    Page page = TopHundred(3);
    (*page.players)[2].userID = "me";
    LeaderboardRanking::ApplyPlayer(page, 7, 9, "user", "Shown", true);
    for (const Row* row : {&*page.currentUser, &(*page.players)[2]}) {
        EXPECT_EQ(row->avatarID, 7);
        EXPECT_EQ(row->frameID, 9);
        EXPECT_EQ(row->displayName, "Shown");
        EXPECT_TRUE(row->isVIP);
    }
    EXPECT_FALSE((*page.players)[1].isVIP);
}

TEST(LeaderboardRanking, RankTexts) {
    const std::pair<int, const char*> cases[] = {{1000, "500+"}, {1001, "1000+"}, {500, "100+"}, {501, "500+"},
                                                 {101, "100+"},  {100, "100"},    {1, "1"},      {0, "0"},
                                                 {-1, "???"}};
    for (const auto& [rank, text] : cases) EXPECT_EQ(UIPopUpLeaderboardUser::ShowRank(rank), text) << rank;
}

TEST(LeaderboardRanking, NamesAreCutAtTwelveUtf16UnitsNeverInsideACodePoint) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "Me"},
        {"Abcdefghijkl", "Abcdefghijkl"},
        {"Abcdefghijklm", "Abcdefghijkl"},
        // Two-byte letters count one unit each.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        // A face outside the basic plane is two units: eleven letters and a
        // face would need thirteen, so the face goes whole.
        {"Abcdefghijk\xF0\x9F\x98\x80", "Abcdefghijk"},
        {"Abcdefghij\xF0\x9F\x98\x80", "Abcdefghij\xF0\x9F\x98\x80"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(UIPopUpLeaderboardUser::ShortenName(name), shown) << name;
}

TEST(LeaderboardRanking, CacheAge) {
    struct Case {
        int64_t global, local;
        bool stale;
    };
    const int64_t now = 100000;
    const Case cases[] = {
        {now - 10, now - 20, false},    // fresh
        {now - 10, now - 3600, true},   // the older page decides
        {now - 3600, now - 3600, true}, // exactly the refresh rate is stale
        {now + 50, now - 10, true},     // dated in the future
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeaderboardRanking::IsStale(now, c.global, c.local, 3600), c.stale) << c.global << " " << c.local;
}
