#pragma once

#include "gameplay/chart/TileData.h"
#include "gameplay/rules/ITileRandom.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Quofen::Brevani {

// Where the next tile of the play list goes: its column, its height in the
// scrolling container and its flags. Pure rules; the play loop spawns the
// tile component from the result.
struct TilePlacement {
    std::size_t index = 0;  // into the tile list
    int column = 0;         // 0..3
    float spawnY = 0.0f;    // local y of the tile's bottom in the container
    float heightInUnit = 0.0f;
    bool isFirst = false;   // its press (re)starts the music
    bool isLast = false;    // its press completes the chart
};

class TileGenerator {
public:
    struct Context {
        float secondPerTile = 0.5f;
        float speedRatio = 1.0f; // sizes the gap before a new pass of a looping chart
        bool loopChart = false;  // battles play the chart again and again
    };

    explicit TileGenerator(ITileRandom& random) : m_random(&random) {}

    void Reset();

    // Places the next tile and stores its hold score in tiles[index].score.
    // Nothing once every tile has been placed, unless the chart loops.
    std::optional<TilePlacement> Next(std::vector<TileData>& tiles, const Context& context);

    int NumTileGenerated() const { return m_numTileGenerated; }
    int LastGeneratedTileColumn() const { return m_lastGeneratedTileColumn; }

    // Points for holding a tile to its end: round-half-to-even of twice a long
    // tile's length in seconds (0.75 -> 2, 1.25 -> 2, 1.75 -> 4, 2.5 -> 5),
    // 1 for any other tile.
    static std::int32_t HoldScore(const TileData& tile);

    // The drawn height of a tile as its component will size it.
    static float HeightInUnit(const TileData& tile, float secondPerTile);

private:
    int DrawColumn(const TileData& last, const TileData& item);

    ITileRandom* m_random;
    int m_numTileGenerated = 0;
    int m_lastGeneratedTileColumn = 0;
    int m_lastDualTileIndex = -1;
    // The previously placed tile. The play loop's newest live tile is always
    // the last one placed; remembering it here keeps placement working when
    // every live tile has already been recycled (a looping one-tile chart).
    std::optional<TilePlacement> m_last;
};

} // namespace Quofen::Brevani
