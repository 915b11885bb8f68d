#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

namespace Quofen::Tessiro {

enum class PriceType : int32_t {
    Free = 0,
    Ads = 1,
    VIP = 2,
};

// The price of the product's own items (in-game themes, albums).
struct ItemPrice {
    PriceType Type = PriceType::Free;
    int32_t Value = 0;

    ItemPrice() = default;
    ItemPrice(PriceType type, int32_t value) : Type(type), Value(value) {}
};

TESSIRO_RECORD(ItemPrice, Type, Value)

} // namespace Quofen::Tessiro
