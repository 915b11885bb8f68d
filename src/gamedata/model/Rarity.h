#pragma once

#include <cstdint>

namespace Quofen::Tessiro {

// Prize rarities of the Christmas draw box.
enum class Rarity : int32_t {
    Common = 0,
    Rare = 1,
    Epic = 2,
};

} // namespace Quofen::Tessiro
