/*
 * Pins down how chart text becomes tiles and which texts are turned away. Read parses and
 * validates the text, and ToTiles expands the accepted events into tiles. The tests cover the
 * conversion rules, the exact length at which a tile becomes long, the fields that may be missing
 * or malformed, and the refusals, where IsPlayable must agree with Read.
 */
#include "ChartText.h"

#include "gameplay/chart/SongChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quofen::Brevani;
using gameplay_test::ChartText;
using gameplay_test::Ev;

namespace {

// Runs both stages, Read and then ToTiles. A refused chart records a failure, returns no tiles and
// leaves out untouched, so callers assert the tile count before indexing.
std::vector<TileData> TilesOf(const std::string& text, SongMusicDataModel* out = nullptr) {
    auto read = SongChart::Read(text);
    // An ASSERT would not compile here, since it returns void from a function that returns a
    // vector; hence the explicit return below.
    EXPECT_TRUE(read) << read.error;
    if (!read) return {};
    auto tiles = SongChart::ToTiles(*read.chart);
    if (out) *out = *read.chart;
    return tiles;
}

} // namespace

TEST(SongChart, ConvertsEventsToTilesInFileOrder) {
    // Short, long, duet, out-of-order and reversed events at a 0.5 s row.
    SongMusicDataModel chart;
    // At a 0.5 s row a tile turns long above 0.65 s. The event from 12 to 13 lasts 1 s and is
    // long, while 16 to 16.1 is short and is stretched to a full row.
    auto tiles = TilesOf(ChartText(0.5f, {{10.0f, 10.5f},
                                          {12.0f, 13.0f},
                                          {14.0f, 14.0f, true},
                                          {3.0f, 2.0f},
                                          {15.0f, 16.0f, true},
                                          {16.0f, 16.1f, true}}),
                         &chart);
    // Three single events give one tile each and three duets give two each: 3 + 3 * 2 = 9.
    // Stopping here on a mismatch also keeps the loop inside the want table.
    ASSERT_EQ(tiles.size(), 9u);

    // Short tiles last one row whatever the event's length, even zero or negative; long tiles keep
    // the event's own length. The two tiles of a duet sit side by side with equal times.
    struct Want {
        TileType type, subType;
        float start, duration;
    };
    const Want want[] = {
        {TileType::Normal, TileType::Normal, 10.0f, 0.5f},
        {TileType::LongNote, TileType::Normal, 12.0f, 1.0f},
        {TileType::Normal, TileType::Dual, 14.0f, 0.5f},
        {TileType::Normal, TileType::Dual, 14.0f, 0.5f},
        {TileType::Normal, TileType::Normal, 3.0f, 0.5f}, // reversed: short, kept where the file put it
        {TileType::LongNote, TileType::Dual, 15.0f, 1.0f},
        {TileType::LongNote, TileType::Dual, 15.0f, 1.0f},
        {TileType::Normal, TileType::Dual, 16.0f, 0.5f},
        {TileType::Normal, TileType::Dual, 16.0f, 0.5f},
    };
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i].type, want[i].type);
        EXPECT_EQ(tiles[i].subType, want[i].subType);
        EXPECT_FLOAT_EQ(tiles[i].startTime, want[i].start);
        EXPECT_FLOAT_EQ(tiles[i].duration, want[i].duration);
        // The text gives every event a NoteCount of 7, yet the conversion creates no notes from
        // it.
        EXPECT_TRUE(tiles[i].notes.empty());
        EXPECT_EQ(tiles[i].soundDelay, 0.0f);
        EXPECT_EQ(tiles[i].duetNode, 0);
    }
    // The file said 99: the chart's own row duration wins.
    EXPECT_FLOAT_EQ(chart.TilePerSecond, 2.0f);
    EXPECT_EQ(chart.SongName, "Test");
}

TEST(SongChart, LongTileEdgeIsOnePointThreeRowsInFloat) {
    for (float d : {0.5f, 0.3f, 0.4137f, 0.75f}) {
        SCOPED_TRACE(d);
        // Computed in float because the boundary is tested to the last bit: a double product could
        // round to the other side. For a row of 0.5 the edge is about 0.65.
        const float edge = 1.3f * d;
        // Both events start at 0, so the end time is the exact length. The first sits on the edge
        // and stays short; the second is the next float above it and becomes long.
        auto tiles = TilesOf(ChartText(d, {{0.0f, edge}, {0.0f, std::nextafter(edge, 10.0f)}}));
        ASSERT_EQ(tiles.size(), 2u);
        EXPECT_EQ(tiles[0].type, TileType::Normal);
        EXPECT_EQ(tiles[0].duration, d);
        EXPECT_EQ(tiles[1].type, TileType::LongNote);
        EXPECT_EQ(tiles[1].duration, std::nextafter(edge, 10.0f));
    }
}

TEST(SongChart, MissingAndUnknownKeysKeepDefaults) {
    // The first event has no end, so it reads as 1.5 to 0 and is accepted like any reversed event.
    // The third carries a count too large for an int and text where a flag belongs.
    auto read = SongChart::Read(R"({"DurationNote":0.5,"Extra":[1,2],"eventList":[{"StartTime":1.5},{"EndTime":2,"Odd":"x"},
                                    {"StartTime":3,"NoteCount":1e40,"IsBig":"no"}]})");
    ASSERT_TRUE(read) << read.error;
    const auto& events = read.chart->eventList;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].StartTime, 1.5f);
    EXPECT_EQ(events[0].EndTime, 0.0f);
    EXPECT_FALSE(events[0].IsDuet);
    EXPECT_EQ(events[1].StartTime, 0.0f);
    EXPECT_EQ(events[1].EndTime, 2.0f);
    // Fields gameplay never reads fall back to defaults rather than refusing.
    EXPECT_EQ(events[2].NoteCount, 0);
    EXPECT_FALSE(events[2].IsBig);
    EXPECT_EQ(read.chart->SongName, "");
}

TEST(SongChart, RefusesChartsThatCannotBePlayed) {
    const std::string big = std::to_string(SongChart::MAX_TIME_SECONDS);
    // The cases run from text that does not parse, through wrong shapes and an empty event list,
    // to bad row durations, bad times and wrong types. 1e39 is a valid double but overflows a
    // float. One bad event refuses the whole chart, as the trailing 7 after a good event shows.
    const char* cases[] = {
        "",
        "not json",
        R"({"DurationNote":0.5,"eventList":[{"StartTime":1}])",  // truncated
        R"([1,2,3])",
        R"({"DurationNote":0.5})",
        R"({"DurationNote":0.5,"eventList":[]})",
        R"({"DurationNote":0.5,"eventList":{"StartTime":1}})",
        R"({"eventList":[{"StartTime":1,"EndTime":1}]})",
        R"({"DurationNote":0,"eventList":[{"StartTime":1,"EndTime":1}]})",
        R"({"DurationNote":-0.5,"eventList":[{"StartTime":1,"EndTime":1}]})",
        R"({"DurationNote":"0.5","eventList":[{"StartTime":1,"EndTime":1}]})",
        R"({"DurationNote":1e-40,"eventList":[{"StartTime":1,"EndTime":1}]})",
        R"({"DurationNote":1e39,"eventList":[{"StartTime":1,"EndTime":1}]})",
        R"({"DurationNote":0.5,"eventList":[{"StartTime":-1,"EndTime":1}]})",
        R"({"DurationNote":0.5,"eventList":[{"StartTime":1,"EndTime":-0.01}]})",
        R"({"DurationNote":0.5,"eventList":[{"StartTime":1,"EndTime":1e300}]})",
        R"({"DurationNote":0.5,"eventList":[{"StartTime":1,"EndTime":3e9}]})",
        R"({"DurationNote":0.5,"eventList":[{"StartTime":1,"EndTime":"2"}]})",
        R"({"DurationNote":0.5,"eventList":[{"StartTime":1,"EndTime":2,"IsDuet":1}]})",
        R"({"DurationNote":0.5,"eventList":[{"StartTime":1,"EndTime":2},7]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto read = SongChart::Read(text);
        EXPECT_FALSE(read);
        EXPECT_FALSE(read.error.empty());
        std::string why;
        EXPECT_FALSE(SongChart::IsPlayable(text, &why));
        // Both entry points must give the same reason, so a caller can check with IsPlayable and
        // show the message Read would have given.
        EXPECT_EQ(why, read.error);
    }
    // The time limit is exclusive: an end time equal to it is already refused.
    const std::string atBound = R"({"DurationNote":0.5,"eventList":[{"StartTime":1,"EndTime":)" + big + "}]}";
    EXPECT_FALSE(SongChart::Read(atBound));
    EXPECT_FALSE(SongChart::Read(std::string(SongChart::MAX_TEXT_BYTES + 1, ' ')));
    // An event lasting nearly an hour is still accepted, so the limit must stay above 3599 s.
    EXPECT_TRUE(SongChart::IsPlayable(ChartText(0.5f, {{1.0f, 3599.0f}})));
}
