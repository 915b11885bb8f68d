/*
 * Checks how chart tiles become placements with a column, a height and first and last marks, and
 * how a position follows a moving target. TileGenerator::Next hands out one placement per call,
 * drawing on the random source it was built with, and each placement depends on the one before it.
 * Since columns are random, the main test checks the rules between neighbours over many seeds
 * instead of fixed columns. A chart that does not loop ends with an empty result, while a looping
 * one starts again from its first tile.
 */
#include "gameplay/rules/SeededTileRandom.h"
#include "gameplay/rules/TileGenerator.h"
#include "gameplay/rules/TileGeometry.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

using namespace Quofen::Brevani;

namespace {

// The duet mark goes into subType and leaves type alone, so a tile's kind and its pairing are set
// separately.
TileData Tile(float start, float duration = 0.5f, TileType type = TileType::Normal, bool dual = false) {
    TileData t;
    t.startTime = start;
    t.duration = duration;
    t.type = type;
    t.subType = dual ? TileType::Dual : TileType::Normal;
    return t;
}

// A chart with every placement rule in it: plain steps, a duet, two duets in
// a row, a long tile taller than the six-row cap, a stacked tile and a
// reversed one.
std::vector<TileData> MixedChart() {
    // Positions matter here: the placement test names indices 3, 5 and 12 as the second tiles of
    // pairs, and 6, 7 and 9 for the long tiles and the stacking. Inserting a tile means
    // renumbering those checks.
    return {
        Tile(1.0f),
        Tile(1.5f),
        Tile(2.0f, 0.5f, TileType::Normal, true),
        Tile(2.0f, 0.5f, TileType::Normal, true),
        Tile(2.5f, 0.5f, TileType::Normal, true),
        Tile(2.5f, 0.5f, TileType::Normal, true),
        Tile(3.0f, 5.0f, TileType::LongNote),
        Tile(3.0f),  // same start: stacked on the long tile
        Tile(2.0f),  // earlier start: stacked too
        Tile(4.0f, 1.25f, TileType::LongNote),
        Tile(6.0f),
        Tile(6.5f, 0.5f, TileType::Normal, true),
        Tile(6.5f, 0.5f, TileType::Normal, true),
        Tile(7.0f),
    };
}

// Runs the generator until it returns empty, so the context must not be a looping one or the loop
// would not end. The tiles are taken by mutable reference because Next also writes each tile's
// score into them.
std::vector<TilePlacement> PlaceAll(std::vector<TileData>& tiles, ITileRandom& random,
                                    TileGenerator::Context context = {}) {
    TileGenerator generator(random);
    std::vector<TilePlacement> out;
    while (auto p = generator.Next(tiles, context)) out.push_back(*p);
    return out;
}

} // namespace

TEST(TileGenerator, PlacementRulesHoldForManySeeds) {
    std::set<int> columnsSeen;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        auto tiles = MixedChart();
        SeededTileRandom random(seed);
        auto placed = PlaceAll(tiles, random);
        ASSERT_EQ(placed.size(), tiles.size());

        EXPECT_EQ(placed[0].column, 0);
        // Half a 4.8 row above 15, so 17.4.
        EXPECT_FLOAT_EQ(placed[0].spawnY, 15.0f + 0.5f * 4.8f);
        EXPECT_TRUE(placed[0].isFirst);
        EXPECT_TRUE(placed.back().isLast);

        for (size_t i = 1; i < placed.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& prev = placed[i - 1];
            const auto& cur = placed[i];
            EXPECT_EQ(cur.index, i);
            EXPECT_FALSE(cur.isFirst);
            EXPECT_EQ(cur.isLast, i + 1 == placed.size());
            columnsSeen.insert(cur.column);
            const bool secondOfPair = i == 3 || i == 5 || i == 12;
            if (secondOfPair) {
                // Partners sit two columns apart, wrapping at four: 0 pairs with 2, and 3 pairs
                // with 1.
                EXPECT_EQ((prev.column + 2) % 4, cur.column);
                EXPECT_EQ(cur.spawnY, prev.spawnY);
                // The remaining checks do not fit a partner: it shares its pair's start time, and
                // the spacing rule below would expect it to be stacked one tile higher.
                continue;
            }
            EXPECT_NE(cur.column, prev.column);
            if (tiles[i].subType == TileType::Dual || tiles[i - 1].subType == TileType::Dual) {
                // Adding 4 keeps the remainder from going negative: from column 3 to 0 is -3 + 4 =
                // 1. Steps 1 and 3 are the neighbours on either side with wrap-around. After a
                // pair on 0 and 2 this leaves only 1 and 3, so the next tile avoids both columns
                // of the pair.
                const int step = (cur.column - prev.column + 4) % 4;
                EXPECT_TRUE(step == 1 || step == 3) << step;
            }
            const float dt = tiles[i].startTime - tiles[i - 1].startTime;
            // Half a second of chart time is one 4.8 row, so the 2 seconds from tile 8 to tile 9
            // give 19.2. When the start is equal or earlier, time gives no usable distance and the
            // tile sits on top of the previous one.
            const float expectedDy = dt > 0 ? dt * 4.8f / 0.5f : prev.heightInUnit;
            EXPECT_NEAR(cur.spawnY - prev.spawnY, expectedDy, 1e-4f);
        }
        // The long tile is drawn six rows tall at most; what stacks on it sits on that top.
        EXPECT_FLOAT_EQ(placed[6].heightInUnit, 6 * 4.8f);
        // Without the cap, 5 seconds would make the tile 48 units tall; six rows are 28.8.
        EXPECT_NEAR(placed[7].spawnY - placed[6].spawnY, 6 * 4.8f, 1e-4f);
        EXPECT_FLOAT_EQ(placed[9].heightInUnit, 1.25f * 4.8f / 0.5f);
    }
    // Guards against a generator that keeps the neighbour rules but favours some columns, which
    // the checks above would not notice.
    EXPECT_EQ(columnsSeen, (std::set<int>{0, 1, 2, 3}));
}

TEST(TileGenerator, DuetFirstInChartPairsWithColumnTwo) {
    std::vector<TileData> tiles{Tile(1.0f, 0.5f, TileType::Normal, true), Tile(1.0f, 0.5f, TileType::Normal, true),
                                Tile(2.0f)};
    SeededTileRandom random(7);
    auto placed = PlaceAll(tiles, random);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].column, 0);
    EXPECT_EQ(placed[1].column, 2);
    EXPECT_EQ(placed[1].spawnY, placed[0].spawnY);
    // The pair fills columns 0 and 2, so the next tile has just these two left.
    EXPECT_TRUE(placed[2].column == 1 || placed[2].column == 3);
}

TEST(TileGenerator, ShortChartIsPlacedOnceThenNothing) {
    for (size_t n : {1u, 2u, 5u, 9u}) {
        SCOPED_TRACE(n);
        std::vector<TileData> tiles;
        for (size_t i = 0; i < n; ++i) tiles.push_back(Tile(1.0f + 0.5f * static_cast<float>(i)));
        SeededTileRandom random(3);
        TileGenerator generator(random);
        for (size_t i = 0; i < n; ++i) ASSERT_TRUE(generator.Next(tiles, {}));
        // Asking again after the end must stay harmless: the result stays empty and the generated
        // count does not move past n.
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(generator.Next(tiles, {}));
        EXPECT_EQ(generator.NumTileGenerated(), static_cast<int>(n));
    }
    // The single tile of a one-tile chart is first and last: pressing it completes the chart.
    std::vector<TileData> one{Tile(2.0f)};
    SeededTileRandom random(1);
    auto placed = PlaceAll(one, random);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].isFirst);
    EXPECT_TRUE(placed[0].isLast);
}

TEST(TileGenerator, LoopingChartStartsEachPassWithAGapThatGrowsWithSpeed) {
    std::vector<TileData> tiles{Tile(1.0f), Tile(1.5f), Tile(2.0f)};
    SeededTileRandom random(11);
    TileGenerator generator(random);
    TileGenerator::Context context{0.5f, 1.0f, true};
    std::vector<TilePlacement> placed;
    for (int i = 0; i < 3; ++i) placed.push_back(*generator.Next(tiles, context));
    // The speed changes between passes, so the gap must use the ratio in force when the new pass
    // begins. At 1.5 the gap is 1.5 x 2 x 9.6 = 28.8, and with the 4.8 of the stacked tile the
    // rise is 33.6; at 1.0 the gap would be 19.2.
    context.speedRatio = 1.5f;
    for (int i = 0; i < 3; ++i) placed.push_back(*generator.Next(tiles, context));

    EXPECT_EQ(placed[3].index, 0u);
    EXPECT_TRUE(placed[3].isFirst);
    // The rule against repeating a column also holds across the border between passes.
    EXPECT_NE(placed[3].column, placed[2].column);
    // Earlier start than the tile before it: stacked, plus the pass gap.
    EXPECT_NEAR(placed[3].spawnY, placed[2].spawnY + 4.8f + 1.5f * 2 * 4.8f / 0.5f, 1e-4f);
    EXPECT_TRUE(placed[5].isLast);
}

TEST(TileGenerator, HoldScoresRoundHalfToEven) {
    struct Case {
        float duration;
        TileType type;
        int score;
    };
    // A long tile scores one point per half second. The halves go to the even neighbour: 0.75 s is
    // 1.5 and gives 2, 1.25 s is 2.5 and also gives 2, 1.75 s is 3.5 and gives 4. A normal tile
    // scores 1 whatever its duration.
    const Case cases[] = {{0.75f, TileType::LongNote, 2}, {1.25f, TileType::LongNote, 2},
                          {1.75f, TileType::LongNote, 4}, {2.5f, TileType::LongNote, 5},
                          {1.0f, TileType::LongNote, 2},  {0.5f, TileType::Normal, 1},
                          {3.0f, TileType::Normal, 1}};
    std::vector<TileData> tiles;
    for (const Case& c : cases) tiles.push_back(Tile(static_cast<float>(tiles.size()), c.duration, c.type));
    SeededTileRandom random(5);
    PlaceAll(tiles, random);
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(cases[i].duration);
        EXPECT_EQ(tiles[i].score, cases[i].score);
        EXPECT_EQ(TileGenerator::HoldScore(tiles[i]), cases[i].score);
    }
    // Twice 3.0e9 is 6.0e9, beyond the 32-bit range, so the score stops at the largest value.
    TileData huge = Tile(0, 3.0e9f, TileType::LongNote);
    EXPECT_EQ(TileGenerator::HoldScore(huge), std::numeric_limits<std::int32_t>::max());
}

TEST(TileGeometry, SmoothApproachTrailsASteadyTargetAndHoldsOnAnEmptyFrame) {
    using engine::Vector3;
    const float v = 9.6f, dt = 1.0f / 60.0f;
    Vector3 p{0, 0, 0}, target{0, 0, 0}, previous{0, 0, 0};
    // Ten seconds of frames let the starting transient die out, leaving the steady lag of 9.6 /
    // 110, about 0.087 units.
    for (int i = 0; i < 600; ++i) {
        target.y -= v * dt;
        p = TileGeometry::SmoothApproach(p, previous, target, 110.0f, dt);
        // Updated after the call, because SmoothApproach needs the target of both the last frame
        // and this one.
        previous = target;
    }
    EXPECT_NEAR(p.y - target.y, v / 110.0f, 1e-3f);

    const Vector3 still = TileGeometry::SmoothApproach(p, previous, target, 110.0f, 0.0f);
    EXPECT_EQ(still, p);
    EXPECT_FLOAT_EQ(TileGeometry::ColumnX(0), -4.05f);
    EXPECT_FLOAT_EQ(TileGeometry::ColumnX(3), 4.05f);
}
