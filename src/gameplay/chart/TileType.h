#pragma once

#include <cstdint>

namespace Quofen::Brevani {

// Values are fixed: other code and stored data compare them as integers.
enum class TileType : std::int32_t {
    Empty = 0,
    Normal = 1,
    Tapped = 2,
    Bonus = 3,
    Heart = 4,
    Error = 5,
    LongNoteHead = 6,
    LongNote = 7,
    LongNoteTapped = 8,
    Dual = 9,
    Big = 10,
};

} // namespace Quofen::Brevani
