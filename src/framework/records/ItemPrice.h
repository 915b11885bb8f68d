#pragma once

#include "framework/records/PriceType.h"

#include <cstdint>
#include <string_view>

namespace Quofen {

// The price of a catalogue song (themes and albums use Tessiro::ItemPrice).
struct ItemPrice {
    PriceType Type = PriceType::None;
    int32_t Value = 0;

    ItemPrice() = default;
    ItemPrice(PriceType newType, int32_t newValue) : Type(newType), Value(newValue) {}

    bool IsType(PriceType type) const { return Type == type; }
    bool IsType(std::string_view typeName) const;

    bool operator==(const ItemPrice&) const = default;
};

} // namespace Quofen
