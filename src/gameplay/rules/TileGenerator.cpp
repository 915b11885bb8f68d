/*
 * Places a chart's tiles one by one, each measured from the tile placed before it. Next picks the
 * list entry from a running count, finds its column and height, then stores the placement for the
 * following call. That makes the calls order-dependent: Reset must come before a new run, and the
 * list should stay the same during one.
 */
#include "gameplay/rules/TileGenerator.h"

#include "gameplay/rules/TileGeometry.h"

#include <cmath>
#include <limits>

namespace Quofen::Brevani {

// Clearing m_last sends the next call down the first-tile branch, at column 0.
void TileGenerator::Reset() {
    m_numTileGenerated = 0;
    m_lastGeneratedTileColumn = 0;
    m_lastDualTileIndex = -1;
    m_last.reset();
}

std::int32_t TileGenerator::HoldScore(const TileData& tile) {
    if (tile.type != TileType::LongNote) return 1;
    // nearbyint rounds half to even in the default rounding mode.
    const float doubled = std::nearbyint(2.0f * tile.duration);
    // Catches NaN as well as negative lengths.
    if (!(doubled >= 0.0f)) return 0;
    // The limit becomes 2^31 as a float, so >= is needed: casting that value to a 32-bit integer
    // would be undefined.
    if (doubled >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(doubled);
}

float TileGenerator::HeightInUnit(const TileData& tile, float secondPerTile) {
    float seconds = tile.duration;
    if (tile.type == TileType::LongNote) seconds = TileGeometry::LongTileDrawnSeconds(seconds, secondPerTile);
    return TileGeometry::HeightInUnit(seconds, secondPerTile);
}

int TileGenerator::DrawColumn(const TileData& last, const TileData& item) {
    if (last.subType == TileType::Dual || item.subType == TileType::Dual) {
        // Next to a duet tile: an adjacent column, wrapping round.
        const int step = m_random->Range(0, 2) == 0 ? 1 : 3;
        // With four columns, a step of 3 is one to the left: from column 0 the tile goes to 1 or
        // 3.
        return (m_lastGeneratedTileColumn + step) % TileGeometry::TILE_COLUMN;
    }
    int column = m_random->Range(0, TileGeometry::TILE_COLUMN);
    // A repeated column moves on by 1 or 2, so it always changes: 3 drawn after 3 becomes 0 or 1.
    if (column == m_lastGeneratedTileColumn) column = (column + m_random->Range(1, 3)) % TileGeometry::TILE_COLUMN;
    return column;
}

std::optional<TilePlacement> TileGenerator::Next(std::vector<TileData>& tiles, const Context& context) {
    if (tiles.empty()) return std::nullopt;
    if (m_numTileGenerated < 0) m_numTileGenerated = 0;
    const auto n = static_cast<int>(tiles.size());
    const int g = m_numTileGenerated;
    if (g / n >= 1 && !context.loopChart) return std::nullopt;

    const float row = TileGeometry::DEFAULT_SIZE_TILE_Y;
    const float spt = context.secondPerTile;

    TilePlacement placement;
    placement.index = static_cast<std::size_t>(g % n);
    TileData& item = tiles[placement.index];

    float gap = 0.0f;
    if (placement.index == 0) {
        placement.isFirst = true;
        // A new pass starts after a gap that grows with speed: at ratio 1 and 0.5 s per tile it is
        // four rows.
        gap = g == 0 ? TileGeometry::FIRST_TILE_GAP : context.speedRatio * 2.0f * row / spt;
    }
    // The only tile of a one-tile chart is its last one as well, or pressing
    // it would never complete the chart and the game would never end.
    placement.isLast = placement.index == tiles.size() - 1;

    float y = 0.0f;
    int column = 0;
    if (m_numTileGenerated < 1 || !m_last) {
        column = 0;
        y = item.duration * row * TileGeometry::DEFAULT_SCALE_NOTE;
    } else {
        const TilePlacement& last = *m_last;
        const TileData& lastData = tiles[last.index];
        // The index test stops a tile from joining two duets. Of four duet tiles in a row at
        // counts 0 to 3, 1 joins 0, 2 starts a new row and 3 joins 2.
        if (lastData.subType == TileType::Dual && item.subType == TileType::Dual &&
            m_numTileGenerated - m_lastDualTileIndex > 1) {
            // The second tile of a duet shares the row, two columns over.
            m_lastDualTileIndex = m_numTileGenerated;
            column = (m_lastGeneratedTileColumn + 2) % TileGeometry::TILE_COLUMN;
            y = last.spawnY;
        } else {
            column = DrawColumn(lastData, item);
            float dy = (item.startTime - lastData.startTime) * row / spt;
            // Start times fall back when a looping chart wraps, and may be equal; the previous
            // tile's height then serves as the distance.
            if (!(dy > 0.0f)) dy = last.heightInUnit;
            if (lastData.type == TileType::Big) dy = 2.0f * row * TileGeometry::DEFAULT_SCALE_NOTE;
            y = last.spawnY + dy * TileGeometry::DEFAULT_SCALE_NOTE;
        }
    }

    placement.column = column;
    placement.spawnY = gap + y;
    placement.heightInUnit = HeightInUnit(item, spt);
    // Updated only now, because the column choice above still needed the previous value.
    m_lastGeneratedTileColumn = column;
    // item refers into the caller's list, so the score is stored there.
    item.score = HoldScore(item);
    ++m_numTileGenerated;
    m_last = placement;
    return placement;
}

} // namespace Quofen::Brevani
