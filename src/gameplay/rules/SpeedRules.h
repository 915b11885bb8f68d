#pragma once

#include <array>
#include <cstdint>

namespace Quofen::Brevani {

// Scroll speed and star rules: the base speed of a chart, the per-star speed
// and pitch table, and the tile counts at which stars are earned.
class SpeedRules {
public:
    static constexpr int STAR_COUNT = 7;
    // Entry s (1..6) is the pitch of star s and bounds its speed multiplier;
    // the last entry is the per-pass increase after the sixth star.
    static constexpr std::array<float, 8> SPEED_TABLE_NOTES{1.0f, 1.0f, 1.0f, 1.2f, 1.2f, 1.35f, 1.5f, 0.1f};
    static constexpr float MAX_SPEED_FACTOR = 10.0f;
    static constexpr float RAMP_SECONDS = 0.5f;
    static constexpr float COMPLETION_WAIT_SECONDS = 1.38f;
    static constexpr float BATTLE_LOOP_FACTOR = 1.15f;
    static constexpr float STOP_EPSILON = 0.00001f;

    using StarRecords = std::array<std::int32_t, STAR_COUNT>;
    using StarSpeeds = std::array<float, STAR_COUNT>;

    // One tile row per row duration, in world units per second.
    static float BaseRunSpeed(float tilePerSecond, float speedFactor);

    // Current speed relative to the base, normalised to a 0.5 s row.
    static float SpeedRatio(float currentSpeed, float baseSpeed, float secondPerTile);

    // Cumulative tile counts at which stars 1 to 7 are reached:
    // ceil(n/3), 2(n div 3), n, 4(n div 3), 2n, 3n, 100000n (saturating).
    static StarRecords MakeStarRecords(std::int32_t tileCount);

    // Star speeds the scene did not set: base x table entry, entry 0 the base.
    static StarSpeeds DefaultStarSpeeds(float baseSpeed);

    // Bounds scene-set star speeds: above base x entry, or below the speed
    // of the star before, becomes base x entry. Entry 0 stays.
    static void CorrectStarSpeeds(StarSpeeds& speeds, float baseSpeed);

    // What a score event does to the star count.
    enum class StarStep { None, NextStar, LoopBoost };
    static StarStep Decide(std::int32_t currentStar, std::int32_t tilesConsumed, std::int32_t tileCount,
                           const StarRecords& records);

    // Whether a game that plays every tile of the chart earns the third star.
    // Not so for 1, 2, 4, 5 or 8 tiles, whose star intervals are empty.
    static bool ThirdStarReachable(std::int32_t tileCount);
};

} // namespace Quofen::Brevani
