/*
 * Defines the premium tiers that profile ownership checks compare against.
 */
#pragma once

#include <cstdint>

namespace Quofen {

enum class UserPremiumType : int32_t {
    None = 0,
    Silver = 1,
    Gold = 2,
};

} // namespace Quofen
