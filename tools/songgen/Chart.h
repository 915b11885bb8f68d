#pragma once
// The tiles of a score and the chart file the game reads them from.
#include "Score.h"

#include <string>
#include <vector>

namespace tools::songgen {

struct ChartTile {
    double StartTime = 0;  // seconds
    double EndTime = 0;
    bool IsDuet = false;
    int NoteCount = 1;  // notes the tile sounds, passing notes included
};

class Chart {
public:
    // One tile per note that is not a passing note; throws ScoreError for a
    // tile shorter than a row, which would overlap the next one on screen.
    static Chart FromScore(const Score& score);

    // Duets count twice, as the game lays them out.
    int TileCount() const;
    double LastEndTime() const { return Tiles.empty() ? 0 : Tiles.back().EndTime; }
    std::string ToJson() const;

    std::string SongName;
    double DurationNote = 0;
    std::vector<ChartTile> Tiles;
};

}  // namespace tools::songgen
