/*
 * Exercises the song selection helpers and the back-button stack on small hand-made inputs whose
 * results can be worked out on paper. Songs carry little more than an id, and ownership and scores
 * are passed in as functions, so no profile or store is needed. Where a random generator is
 * involved, the inputs either leave one possible answer or the test compares sets, so the results
 * do not hang on the order of draws.
 */
#include "gamedata/game/BackActionStack.h"
#include "gamedata/game/DailySongPicker.h"
#include "gamedata/game/RecentlyPlayedSongs.h"
#include "gamedata/game/SongQueries.h"

#include <gtest/gtest.h>

#include <set>

using namespace Quofen;

namespace {
SongQueries::Songs Catalogue(std::initializer_list<int32_t> ids)
{
    SongQueries::Songs songs;
    for (int32_t id : ids) {
        SongDataModel song;
        song.ID = id;
        songs.push_back(song);
    }
    return songs;
}

std::vector<int32_t> Ids(const SongQueries::Songs& songs)
{
    std::vector<int32_t> ids;
    for (const auto& s : songs)
        ids.push_back(s.ID);
    return ids;
}

// The set is captured by value, so the returned test stays valid after the argument is gone.
SongQueries::SongTest OwnedSet(std::set<int32_t> owned)
{
    return [owned](const SongDataModel& s) { return owned.count(s.ID) > 0; };
}

SongQueries::SongValue Zero()
{
    return [](int32_t) { return 0; };
}
} // namespace

TEST(RecentlyPlayedSongsTest, MovesReplayedSongToFrontAndKeepsThirty)
{
    RecentlyPlayedSongs recent;
    recent.Load(R"({"ListIDs":[12,3]})");
    recent.Add(3);
    EXPECT_EQ(recent.Ids(), (std::vector<int32_t>{3, 12}));
    EXPECT_EQ(recent.ToText(), R"({"ListIDs":[3,12]})");

    // Adds 31 ids, 100 to 130, on top of the two already there. The newest 30 stay, so 100, 12 and
    // 3 fall off the end and 101 becomes the last.
    for (int32_t id = 100; id < 131; ++id)
        recent.Add(id);
    ASSERT_EQ(recent.Ids().size(), 30u);
    EXPECT_EQ(recent.Ids().front(), 130);
    EXPECT_EQ(recent.Ids().back(), 101);

    // The list is full before the first broken text, so an empty result shows that a failed load
    // clears old entries instead of keeping them.
    for (const char* broken : {"", "nonsense", "[]", R"({"ListIDs":"x"})"}) {
        recent.Load(broken);
        EXPECT_TRUE(recent.Ids().empty()) << broken;
    }
}

TEST(DailySongPickerTest, PositionRulesByLockedCount)
{
    std::mt19937 random(7);
    EXPECT_EQ(DailySongPicker::Pick({}, 0, random), 0);
    // Fewer than 6: the song at the lower bound, no draw.
    EXPECT_EQ(DailySongPicker::Pick(Catalogue({10, 11, 12, 13, 14}), 13, random), 13);
    EXPECT_EQ(DailySongPicker::Pick(Catalogue({10, 11, 12}), 0, random), 10);

    // Six: positions 3 and 4, never yesterday's.
    auto six = Catalogue({10, 11, 12, 13, 14, 15});
    // Excluding one of two positions leaves a single answer, so each round is exact whatever the
    // generator gives.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(DailySongPicker::Pick(six, 13, random), 14);
        EXPECT_EQ(DailySongPicker::Pick(six, 14, random), 13);
    }

    // Twelve or more: positions 3 to 11.
    auto many = Catalogue({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    std::set<int32_t> seen;
    // No song has id -1, so nothing is excluded. With nine positions, 400 draws make it
    // practically certain that each one appears, and a result outside the range would fail the
    // comparison.
    for (int i = 0; i < 400; ++i)
        seen.insert(DailySongPicker::Pick(many, -1, random));
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(DailySongPickerTest, DuplicateIdsEndTheRedraws)
{
    std::mt19937 random(1);
    // Every candidate equals yesterday's song, so redrawing until a different one turns up would
    // never finish.
    auto same = Catalogue({5, 5, 5, 5, 5, 5, 5});
    EXPECT_EQ(DailySongPicker::Pick(same, 5, random), 5);
}

TEST(SongQueriesTest, ResultListTable)
{
    std::mt19937 random(3);
    {
        // Small catalogue: every song once, the current one included.
        auto songs = Catalogue({1, 2, 3});
        auto result = SongQueries::RandomSongResult(songs, songs[1], 10, 0, OwnedSet({}), Zero(), random);
        EXPECT_EQ(Ids(result), (std::vector<int32_t>{1, 2, 3}));
    }
    {
        // All owned, catalogue longer than count: the songs after the current
        // one, wrapping, led by the first unscored owned song not among them.
        auto songs = Catalogue({1, 2, 3, 4, 5, 6});
        // The current song is 3, so the three that follow are 4, 5 and 6. Song 1 is the only one
        // with a score of 0 and goes in front, making four results for a count of 3.
        auto scored = [](int32_t id) { return id == 1 ? 0 : 100; };
        auto result =
            SongQueries::RandomSongResult(songs, songs[2], 3, 0, OwnedSet({1, 2, 3, 4, 5, 6}), scored, random);
        EXPECT_EQ(Ids(result), (std::vector<int32_t>{1, 4, 5, 6}));
    }
    {
        // Locked songs come first, in catalogue order, then the top-up.
        auto songs = Catalogue({1, 2, 3, 4, 5});
        // Songs 3 and 5 are locked and fill two of the three places. Song 2 fills the last, as 1
        // is the current song; with every score at 5 no unscored song is put in front.
        auto result = SongQueries::RandomSongResult(songs, songs[0], 3, 0, OwnedSet({1, 2, 4}), [](int32_t) { return 5; },
                                                    random);
        EXPECT_EQ(Ids(result), (std::vector<int32_t>{3, 5, 2}));
    }
    {
        // Mixing takes every locked song in some order, without a limit.
        auto songs = Catalogue({1, 2, 3, 4, 5});
        auto result = SongQueries::RandomSongResult(songs, songs[0], 2, 1, OwnedSet({1}), [](int32_t) { return 5; },
                                                    random);
        auto ids = Ids(result);
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{2, 3, 4, 5}));
        // The set above would hide a repeated song, so the length is checked too: four songs
        // although the count was 2.
        EXPECT_EQ(result.size(), 4u);
    }
}

TEST(SongQueriesTest, SearchAndFilters)
{
    SongQueries::Songs songs = Catalogue({1, 2, 3});
    songs[0].Name = "Ode to Joy";
    songs[0].Author = "Beethoven";
    songs[1].Name = "Canon";
    songs[1].Author = "Pachelbel";
    songs[1].Difficult = SongDifficult::Hard;
    songs[1].Tags = {SongTag::Classical};
    songs[2].Name = "Joyful Noise";

    // Matching ignores case and finds the text anywhere in the name.
    EXPECT_EQ(Ids(SongQueries::SearchByName(songs, "JOY")), (std::vector<int32_t>{1, 3}));
    // Only the author Pachelbel contains this text, so the search covers authors as well as names.
    EXPECT_EQ(Ids(SongQueries::SearchByName(songs, "bel")), (std::vector<int32_t>{2}));
    EXPECT_TRUE(SongQueries::SearchByName(songs, "").empty());
    EXPECT_EQ(Ids(SongQueries::ByDifficulty(songs, SongDifficult::Hard)), (std::vector<int32_t>{2}));
    EXPECT_EQ(Ids(SongQueries::ByTag(songs, SongTag::Classical)), (std::vector<int32_t>{2}));

    auto owned = OwnedSet({1});
    EXPECT_EQ(Ids(SongQueries::Locked(songs, owned)), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(SongQueries::NextLocked(songs, owned)->ID, 2);
    EXPECT_FALSE(SongQueries::NextLocked(songs, OwnedSet({1, 2, 3})));
    EXPECT_EQ(SongQueries::CountOwned(songs, owned), 1);
    // Three stars count as completed. Song 1 has them and song 2 has two, so 2 is listed only once
    // it is owned.
    auto stars = [](int32_t id) { return id == 1 ? 3 : 2; };
    EXPECT_TRUE(SongQueries::Uncompleted(songs, owned, stars).empty());
    EXPECT_EQ(Ids(SongQueries::Uncompleted(songs, OwnedSet({1, 2}), stars)), (std::vector<int32_t>{2}));

    EXPECT_EQ(SongQueries::NextSong(songs, 2)->ID, 3);
    // The last song has no successor; the search does not wrap around.
    EXPECT_FALSE(SongQueries::NextSong(songs, 3));
    // Parts that match no tag name are skipped, and the rest keep their order.
    EXPECT_EQ(SongQueries::ParseStringToListTag("Pop_99_Rock_nope_Jazz"),
              (std::vector<SongTag>{SongTag::Pop, SongTag::Rock}));
}

TEST(BackActionStackTest, TopFirstAndRemovalOfUpperCopy)
{
    BackActionStack stack;
    std::vector<std::string> ran;
    auto a = BackActionStack::MakeAction([&] { ran.push_back("a"); });
    auto b = BackActionStack::MakeAction([&] { ran.push_back("b"); });
    stack.Add(a);
    stack.Add(b);
    stack.Add(a);

    // The stack goes from a, b, a to a, b, so b runs first, then a, and the third call finds
    // nothing to run.
    stack.Remove(a); // the upper copy only
    EXPECT_EQ(stack.Count(), 2u);
    EXPECT_TRUE(stack.Execute());
    EXPECT_TRUE(stack.Execute());
    EXPECT_FALSE(stack.Execute());
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "a"}));

    stack.Add(a);
    stack.Add(b);
    stack.Remove(); // no action: the top
    stack.Execute();
    EXPECT_EQ(ran.back(), "a");
}
