/*
 * The price kinds of avatars and frames, with fixed numbers.
 */
#pragma once

#include <cstdint>

namespace Quofen::Tessiro {

enum class UserProfilePrice : int32_t {
    Free = 0,
    Ads = 1,
    VIP = 2,
    EventSeason = 3,
    EventXMas = 4,
};

} // namespace Quofen::Tessiro
