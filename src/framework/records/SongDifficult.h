/*
 * Four rising difficulty steps with fixed numbers, starting at Easy.
 */
#pragma once

#include <cstdint>

namespace Quofen {

enum class SongDifficult : int32_t {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    Extreme = 3,
};

} // namespace Quofen
