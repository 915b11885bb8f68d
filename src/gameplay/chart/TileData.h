#pragma once

#include "gameplay/chart/NoteData.h"
#include "gameplay/chart/TileType.h"

#include <cstdint>
#include <vector>

namespace Quofen::Brevani {

// One playable tile. Made by the chart conversion; the play loop fills in
// score when it generates the tile.
struct TileData {
    std::vector<NoteData> notes;
    TileType type = TileType::Normal;
    TileType subType = TileType::Normal;
    float soundDelay = 0.0f;
    float startTime = 0.0f;
    float duration = 0.0f;
    std::int32_t score = 0;
    std::int32_t duetNode = 0;
};

} // namespace Quofen::Brevani
