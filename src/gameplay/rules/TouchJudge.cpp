/*
 * Turns scroll speed and world heights into touch decisions. The functions keep no state, and the
 * scoring bands all hang from the height PerfectLine gives.
 */
#include "gameplay/rules/TouchJudge.h"

#include "gameplay/rules/TileGeometry.h"

#include <algorithm>

namespace Quofen::Brevani {

float TouchJudge::CastReach(float runSpeed, float maxRectTouch, float startSpeedToOverlap, float maxSpeedOverlapRect) {
    // With no ramp between the two speeds the reach jumps straight to a row.
    if (maxSpeedOverlapRect <= startSpeedToOverlap) return runSpeed >= startSpeedToOverlap ? maxRectTouch : 0.0f;
    // At speed 22.5 with the defaults, t is 12.5 / 25 = 0.5 and the reach is 2.4.
    const float t = std::clamp((runSpeed - startSpeedToOverlap) / (maxSpeedOverlapRect - startSpeedToOverlap), 0.0f, 1.0f);
    return maxRectTouch * t;
}

float TouchJudge::PerfectLine(float screenBottomY) {
    return screenBottomY + TileGeometry::DEFAULT_SIZE_TILE_Y * TileGeometry::PERFECT_POSITION_TILE;
}

int TouchJudge::Quality(float posY, float screenBottomY) {
    // With the screen bottom at -9.6 the line is at -5.76: 3 points from there up to -0.96, 2
    // points up to 1.44, and 1 above.
    const float a = PerfectLine(screenBottomY);
    if (posY < a) return 2;
    if (posY <= a + TileGeometry::DEFAULT_SIZE_TILE_Y) return 3;
    if (posY <= a + GOOD_BAND_TOP) return 2;
    return 1;
}

bool TouchJudge::CanTouch(std::optional<std::size_t> firstClickable, bool firstIsDual, std::size_t liveCount,
                          std::size_t tileIndex) {
    if (!firstClickable) return false;
    const std::size_t i = *firstClickable;
    if (tileIndex == i) return true;
    if (!firstIsDual) return false;
    if (i == 0) return tileIndex == 1;
    // The last live tile has no right neighbour, so only the one before it is allowed.
    if (i + 1 == liveCount) return tileIndex + 1 == i;
    return tileIndex + 1 == i || tileIndex == i + 1;
}

bool TouchJudge::IsInsideTileBand(float worldY, float tileBottom, float tileHeight) {
    return tileBottom <= worldY && worldY <= tileBottom + tileHeight;
}

float TouchJudge::WrongTapColumnX(float worldX) {
    for (int c = 0; c < TileGeometry::TILE_COLUMN; ++c) {
        // The bound is the column's right edge: -2.7, 0, 2.7 and 5.4. An x of exactly 0 therefore
        // belongs to column 1.
        if (worldX <= static_cast<float>(c - 1) * TileGeometry::OFFSET_POSITION) return TileGeometry::ColumnX(c);
    }
    return 0.0f;
}

} // namespace Quofen::Brevani
