/*
 * Turns a chart's tempo and tile count into scroll speeds and star thresholds, all as pure
 * functions. MakeStarRecords gives the cumulative counts that Decide compares with the tiles
 * consumed so far, and the star speeds are built or bounded from the same pitch table.
 */
#include "gameplay/rules/SpeedRules.h"

#include "gameplay/rules/TileGeometry.h"

#include <algorithm>
#include <limits>

namespace Quofen::Brevani {

namespace {
// The products are formed in 64 bits and clamped here: 100000n leaves the 32-bit range from 21475
// tiles on.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
} // namespace

float SpeedRules::BaseRunSpeed(float tilePerSecond, float speedFactor) {
    return tilePerSecond * TileGeometry::DEFAULT_SIZE_TILE_Y * speedFactor;
}

float SpeedRules::SpeedRatio(float currentSpeed, float baseSpeed, float secondPerTile) {
    // Written as a negated test so that NaN also ends in the neutral ratio 1.
    if (!(baseSpeed > 0.0f) || !(secondPerTile > 0.0f)) return 1.0f;
    return currentSpeed / baseSpeed * (TileGeometry::DEFAULT_SECOND_PER_TILE / secondPerTile);
}

// For 10 tiles the counts are 4, 6, 10, 12, 20, 30 and 1000000.
SpeedRules::StarRecords SpeedRules::MakeStarRecords(std::int32_t tileCount) {
    const std::int64_t n = tileCount;
    const std::int64_t third = n / 3;
    return {Saturate((n + 2) / 3), Saturate(2 * third), Saturate(n),       Saturate(4 * third),
            Saturate(2 * n),       Saturate(3 * n),     Saturate(100000 * n)};
}

SpeedRules::StarSpeeds SpeedRules::DefaultStarSpeeds(float baseSpeed) {
    StarSpeeds speeds{};
    speeds[0] = baseSpeed;
    for (int i = 1; i < STAR_COUNT; ++i) speeds[i] = baseSpeed * SPEED_TABLE_NOTES[i];
    return speeds;
}

void SpeedRules::CorrectStarSpeeds(StarSpeeds& speeds, float baseSpeed) {
    for (int i = 1; i < STAR_COUNT; ++i) {
        const float bound = baseSpeed * SPEED_TABLE_NOTES[i];
        // Goes upwards, so each star is compared with an already corrected one. With base 10, a
        // star 3 speed of 13 becomes 12, and a star 4 speed of 11 then also becomes 12.
        if (speeds[i] > bound || speeds[i] < speeds[i - 1]) speeds[i] = bound;
    }
}

SpeedRules::StarStep SpeedRules::Decide(std::int32_t s, std::int32_t c, std::int32_t tileCount,
                                        const StarRecords& records) {
    // Star 7 would have no upper record, no speed and no pitch; its count
    // (100000 passes) is never reached, so stars stop at six.
    if (s >= 0 && s < STAR_COUNT - 1 && records[s] <= c && c < records[s + 1]) return StarStep::NextStar;
    // From star six on, the last tile of each pass boosts the speed: with 10 tiles, at counts 39,
    // 49 and so on.
    if (s >= 6 && tileCount > 0 && c % tileCount == tileCount - 1) return StarStep::LoopBoost;
    return StarStep::None;
}

// For 8 tiles the first counts are 3, 4, 8, 8, and the empty last interval makes this false; 3
// tiles give 1, 2, 3, 4 and pass.
bool SpeedRules::ThirdStarReachable(std::int32_t tileCount) {
    const StarRecords r = MakeStarRecords(tileCount);
    // Each star needs a non-empty interval of counts, reached in turn.
    return r[0] < r[1] && r[1] < r[2] && r[2] < r[3];
}

} // namespace Quofen::Brevani
