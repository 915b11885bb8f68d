#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quofen {

// How a song is obtained. Only Free changes behaviour; the name goes to
// analytics with every song start and end.
enum class PriceType : int32_t {
    None = 0,
    Ads = 1,
    Coin = 2,
    VIP = 3,
    Free = 4,
    Level = 5,
    Gacha = 6,
    DailyReward = 7,
};

std::string_view PriceTypeName(PriceType type);
std::optional<PriceType> ParsePriceType(std::string_view name);

} // namespace Quofen
