#pragma once

#include "engine/core/Math.h"

namespace Quofen::Brevani {

// World geometry of the tile board: four columns of 2.7 units centred on the
// origin, one row of 4.8 units per row duration of music. A tile's position
// is its bottom edge.
class TileGeometry {
public:
    static constexpr int TILE_COLUMN = 4;
    static constexpr float OFFSET_POSITION = 2.7f;
    static constexpr float DEFAULT_SIZE_TILE_X = 2.7f;
    static constexpr float DEFAULT_SIZE_TILE_Y = 4.8f;
    static constexpr float DEFAULT_SCALE_NOTE = 1.0f;
    static constexpr float PERFECT_POSITION_TILE = 0.8f;
    static constexpr float DEFAULT_SECOND_PER_TILE = 0.5f;
    // Space above the origin before the very first tile of a game.
    static constexpr float FIRST_TILE_GAP = 15.0f;
    // A long tile is never drawn taller than this many rows.
    static constexpr int MAX_LONG_TILE_ROWS = 6;
    // Rate of the container's smoothing towards its scroll target.
    static constexpr float SCROLL_SMOOTHING_RATE = 110.0f;

    // Centre x of column 0..3.
    static constexpr float ColumnX(int column) {
        return (static_cast<float>(column) - 1.5f) * OFFSET_POSITION;
    }

    // World height of a tile lasting the given seconds.
    static float HeightInUnit(float durationSeconds, float secondPerTile) {
        return DEFAULT_SIZE_TILE_Y * durationSeconds / secondPerTile;
    }

    // Seconds a long tile is drawn for: its length capped at six rows.
    static float LongTileDrawnSeconds(float durationSeconds, float secondPerTile) {
        const float cap = static_cast<float>(MAX_LONG_TILE_ROWS) * secondPerTile;
        return durationSeconds < cap ? durationSeconds : cap;
    }

    // A critically damped approach of p towards a target moving from pt to t
    // during dt. With a target moving at a steady speed the result trails it
    // by speed / rate. A frame with no elapsed time leaves p where it is (the
    // formula divides by dt).
    static engine::Vector3 SmoothApproach(engine::Vector3 p, engine::Vector3 pt, engine::Vector3 t, float rate,
                                          float dt);
};

} // namespace Quofen::Brevani
