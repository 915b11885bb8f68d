#pragma once

#include "framework/records/SongDataModel.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Quofen {

// Draws the daily free song among the locked songs: positions 3 to 11 of the
// locked list when there are enough, never the previous day's song when
// there is a choice.
class DailySongPicker {
public:
    static constexpr int32_t UPPER_LIMIT = 12;
    static constexpr int32_t LOWER_LIMIT = 3;
    // Bounds the redraws: a locked list made of copies of the previous song
    // (duplicate ids in a catalogue) would otherwise never end.
    static constexpr int32_t MAX_DRAWS = 64;

    // 0 when there is no locked song.
    static int32_t Pick(const std::vector<SongDataModel>& lockedSongs, int32_t previousID, std::mt19937& random);
};

} // namespace Quofen
