/*
 * Checks the geometry and the order rules that judge a touch, with plain numbers and no scene. The
 * tests cover how good a press is by its height over the tile, how far a cast reaches at a given
 * speed, which live tile may be played, and where a wrong tap is shown. Most cases sit on or just
 * beside a limit, since which side owns the limit is what they pin down.
 */
#include "gameplay/rules/TouchJudge.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quofen::Brevani;

TEST(TouchJudge, QualityBandsAtTheirExactEdges) {
    for (float bottom : {-8.0f, -9.6f, 0.0f}) {
        SCOPED_TRACE(bottom);
        // For bottom -8 the edges are a = -4.16, top3 = 0.64 and top2 = 3.04. nextafter steps to
        // the adjacent float, which shows that each edge belongs to the better band. A press below
        // a stays at 2 however low it is, while one above top2 drops to 1.
        const float a = bottom + 4.8f * 0.8f;
        const float top3 = a + 4.8f;
        const float top2 = a + 7.2f;
        struct Case {
            float y;
            int quality;
        };
        const Case cases[] = {
            {a, 3},
            {std::nextafter(a, -100.0f), 2},
            {bottom - 50.0f, 2},
            {top3, 3},
            {std::nextafter(top3, 100.0f), 2},
            {top2, 2},
            {std::nextafter(top2, 100.0f), 1},
            {bottom + 40.0f, 1},
        };
        for (const Case& c : cases) EXPECT_EQ(TouchJudge::Quality(c.y, bottom), c.quality) << c.y;
    }
}

TEST(TouchJudge, CastReachGrowsWithSpeedFromAPointToARow) {
    EXPECT_EQ(TouchJudge::CastReach(5.0f), 0.0f);
    EXPECT_EQ(TouchJudge::CastReach(10.0f), 0.0f);
    // Halfway from 10 to 35, so half of the 4.8 row.
    EXPECT_FLOAT_EQ(TouchJudge::CastReach(22.5f), 2.4f);
    EXPECT_FLOAT_EQ(TouchJudge::CastReach(35.0f), 4.8f);
    EXPECT_FLOAT_EQ(TouchJudge::CastReach(80.0f), 4.8f);
    // Tunables with no ramp between the speeds: nothing below, a row from there.
    EXPECT_EQ(TouchJudge::CastReach(19.0f, 4.8f, 20.0f, 20.0f), 0.0f);
    EXPECT_EQ(TouchJudge::CastReach(20.0f, 4.8f, 20.0f, 20.0f), 4.8f);
    // (30 - 10) / (50 - 10) is 0.5, and half of 9.6 is 4.8.
    EXPECT_FLOAT_EQ(TouchJudge::CastReach(30.0f, 9.6f, 10.0f, 50.0f), 4.8f);
}

TEST(TouchJudge, OnlyTheNextTileOrItsDuetNeighboursMayBePlayed) {
    struct Case {
        std::optional<size_t> first;
        bool dual;
        size_t count, tile;
        bool allowed;
    };
    const Case cases[] = {
        {std::nullopt, false, 5, 0, false},
        {0, false, 5, 0, true},
        {0, false, 5, 1, false},   // one ahead of a plain tile
        {0, true, 5, 1, true},     // the pair's other tile
        {0, true, 5, 2, false},    // two ahead
        {2, true, 5, 1, true},     // already-played partner: allowed, its press is ignored
        {2, true, 5, 3, true},
        {2, true, 5, 4, false},
        {4, true, 5, 3, true},     // last live tile
        {4, true, 5, 5, false},
        {2, false, 5, 3, false},
    };
    // The tile must be the first one or, for a duet, one index to either side of it, and always
    // below the count: with 5 tiles, index 5 is refused.
    for (const Case& c : cases) {
        EXPECT_EQ(TouchJudge::CanTouch(c.first, c.dual, c.count, c.tile), c.allowed)
            << (c.first ? static_cast<int>(*c.first) : -1) << " dual=" << c.dual << " tile=" << c.tile;
    }
}

TEST(TouchJudge, WrongTapBandAndColumn) {
    EXPECT_TRUE(TouchJudge::IsInsideTileBand(2.0f, 2.0f, 4.8f));
    EXPECT_TRUE(TouchJudge::IsInsideTileBand(6.8f, 2.0f, 4.8f));
    EXPECT_FALSE(TouchJudge::IsInsideTileBand(6.9f, 2.0f, 4.8f));
    EXPECT_FALSE(TouchJudge::IsInsideTileBand(1.9f, 2.0f, 4.8f));

    // Columns are 2.7 wide and an edge belongs to the column on its left: 2.7 still gives 1.35.
    // Past the outer edge at 5.4 the result falls back to 0.
    const std::pair<float, float> columns[] = {{-5.0f, -4.05f}, {-2.7f, -4.05f}, {-2.6f, -1.35f}, {0.0f, -1.35f},
                                               {0.1f, 1.35f},   {2.7f, 1.35f},   {5.4f, 4.05f},   {5.5f, 0.0f}};
    for (auto [x, want] : columns) EXPECT_FLOAT_EQ(TouchJudge::WrongTapColumnX(x), want) << x;
}
