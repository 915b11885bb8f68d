/*
 * One table pairs each price type with its text, and both directions of conversion search it, so a
 * name written out can be read back as the same type. A price can then be tested against a type
 * given as text.
 */
#include "framework/records/ItemPrice.h"

#include <array>
#include <utility>

namespace Quofen {

namespace {
constexpr std::array<std::pair<PriceType, std::string_view>, 8> PRICE_NAMES{{
    {PriceType::None, "None"},
    {PriceType::Ads, "Ads"},
    {PriceType::Coin, "Coin"},
    {PriceType::VIP, "VIP"},
    {PriceType::Free, "Free"},
    {PriceType::Level, "Level"},
    {PriceType::Gacha, "Gacha"},
    {PriceType::DailyReward, "DailyReward"},
}};
} // namespace

std::string_view PriceTypeName(PriceType type)
{
    for (const auto& [value, name] : PRICE_NAMES)
        if (value == type)
            return name;
    // Stored catalogues may carry values this build does not know; analytics
    // still gets a stable label.
    return "None";
}

std::optional<PriceType> ParsePriceType(std::string_view name)
{
    // The match is exact, case included: "Coin" gives PriceType::Coin, "coin" gives nothing.
    for (const auto& [value, text] : PRICE_NAMES)
        if (text == name)
            return value;
    return std::nullopt;
}

bool ItemPrice::IsType(std::string_view typeName) const
{
    // An unknown name equals no price, not even None, hence the test before the comparison.
    auto parsed = ParsePriceType(typeName);
    return parsed && *parsed == Type;
}

} // namespace Quofen
