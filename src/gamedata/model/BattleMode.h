#pragma once

#include <cstdint>
#include <string_view>

namespace Quofen {

// The battle modes. Their names are wire and file names (rooms, leaderboard
// ids, cache files), so they are spelled exactly as here.
enum class BattleMode : int32_t {
    Amateur = 0,
    Professional = 1,
    SuperStar = 2,
};

constexpr std::string_view BattleModeName(BattleMode mode)
{
    switch (mode) {
    case BattleMode::Professional:
        return "Professional";
    case BattleMode::SuperStar:
        return "SuperStar";
    case BattleMode::Amateur:
        break;
    }
    return "Amateur";
}

} // namespace Quofen
