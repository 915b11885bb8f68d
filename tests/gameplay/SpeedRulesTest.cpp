/*
 * Checks the rules that turn a chart's tile count into star thresholds and a base speed into a run
 * speed per star. MakeStarRecords supplies the thresholds, and Decide reads them together with the
 * stars held and the tiles consumed to answer with nothing, a new star or a loop boost. Decide is
 * handed the star count on each call, so the caller has to raise it when a star is earned.
 */
#include "gameplay/rules/SpeedRules.h"

#include <gtest/gtest.h>

using namespace Quofen::Brevani;
using Records = SpeedRules::StarRecords;

TEST(SpeedRules, StarThresholds) {
    // The second threshold fits twice the whole thirds: 10 / 3 gives 3, so 6, and 11 tiles also
    // give 6. The last three grow in step with the count.
    EXPECT_EQ(SpeedRules::MakeStarRecords(3), (Records{1, 2, 3, 4, 6, 9, 300000}));
    EXPECT_EQ(SpeedRules::MakeStarRecords(10), (Records{4, 6, 10, 12, 20, 30, 1000000}));
    EXPECT_EQ(SpeedRules::MakeStarRecords(11), (Records{4, 6, 11, 12, 22, 33, 1100000}));
    // Huge charts saturate instead of overflowing.
    EXPECT_EQ(SpeedRules::MakeStarRecords(1000000)[6], std::numeric_limits<std::int32_t>::max());
}

TEST(SpeedRules, PlayingEveryTileEarnsStarsAtTheirCounts) {
    struct Case {
        int n;
        std::vector<int> starAt; // tile counts at which stars 1..3 arrive
    };
    const Case cases[] = {{3, {1, 2, 3}}, {10, {4, 6, 10}}, {11, {4, 6, 11}}, {7, {3, 4, 7}},
                          {1, {}},        {2, {}},          {4, {}},          {5, {}},
                          {8, {3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const Records records = SpeedRules::MakeStarRecords(c.n);
        int star = 0;
        std::vector<int> got;
        for (int consumed = 1; consumed <= c.n; ++consumed) {
            // The star count feeds back into the next call, so a missed star also holds back the
            // later ones. With 8 tiles the stars come at 3 and 4 and the third never does.
            if (SpeedRules::Decide(star, consumed, c.n, records) == SpeedRules::StarStep::NextStar) {
                ++star;
                got.push_back(consumed);
            }
        }
        EXPECT_EQ(got, c.starAt);
        EXPECT_EQ(SpeedRules::ThirdStarReachable(c.n), got.size() == 3);
    }
}

TEST(SpeedRules, SkippedIntervalIsNotAwardedLateAndLoopsBoostAfterSixStars) {
    const Records r = SpeedRules::MakeStarRecords(10);
    // The first scoring press came at count 6: star 1's interval [4, 6) was passed.
    EXPECT_EQ(SpeedRules::Decide(0, 6, 10, r), SpeedRules::StarStep::None);
    // The boost falls one tile before a pass of 10 ends, at 39; the exact multiples 40 and 2000000
    // give none.
    EXPECT_EQ(SpeedRules::Decide(6, 39, 10, r), SpeedRules::StarStep::LoopBoost);
    EXPECT_EQ(SpeedRules::Decide(6, 40, 10, r), SpeedRules::StarStep::None);
    EXPECT_EQ(SpeedRules::Decide(6, 2000000, 10, r), SpeedRules::StarStep::None);
}

TEST(SpeedRules, StarSpeedsAreBoundedByTheTable) {
    const float base = 9.6f;
    SpeedRules::StarSpeeds defaults = SpeedRules::DefaultStarSpeeds(base);
    EXPECT_FLOAT_EQ(defaults[0], base);
    EXPECT_FLOAT_EQ(defaults[3], base * 1.2f);
    EXPECT_FLOAT_EQ(defaults[6], base * 1.5f);

    SpeedRules::StarSpeeds scene{5.0f, 8.0f, 100.0f, 11.0f, 10.0f, 13.0f, 14.0f};
    SpeedRules::CorrectStarSpeeds(scene, base);
    EXPECT_FLOAT_EQ(scene[0], 5.0f);         // never changed
    EXPECT_FLOAT_EQ(scene[1], 8.0f);         // within bound
    EXPECT_FLOAT_EQ(scene[2], base);         // too high: lowered
    // Kept: 11 lies above the corrected 9.6 before it and under 9.6 x 1.2 = 11.52.
    EXPECT_FLOAT_EQ(scene[3], 11.0f);
    EXPECT_FLOAT_EQ(scene[4], base * 1.2f);  // below its predecessor: raised
    EXPECT_FLOAT_EQ(scene[5], 12.96f);       // 13 > 9.6 x 1.35
    EXPECT_FLOAT_EQ(scene[6], 14.0f);
    EXPECT_FLOAT_EQ(SpeedRules::BaseRunSpeed(2.0f, 1.0f), 9.6f);
    EXPECT_FLOAT_EQ(SpeedRules::SpeedRatio(9.6f, 9.6f, 0.25f), 2.0f);
}
