/*
 * Chooses one suffix by falling through from a set song index to country, region and finally the
 * global catalogue.
 */
#include "gamedata/catalogue/CatalogueLocation.h"

#include <algorithm>
#include <cctype>

namespace Quofen {

bool CatalogueLocation::IsSafeSuffix(std::string_view part)
{
    if (part.empty() || part.size() > MAX_SUFFIX_LENGTH)
        return false;
    return std::all_of(part.begin(), part.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        // The cast keeps isalnum defined for negative char values, and the 0x80 limit shuts out
        // letters that a locale adds.
        return (u < 0x80 && std::isalnum(u)) || c == '_' || c == '-';
    });
}

CatalogueLocation::Choice CatalogueLocation::Choose(const Input& input)
{
    if (input.SongIndex != 0)
        return {"_" + std::to_string(input.SongIndex), std::nullopt};

    // Missing support data acts as empty lists, which ends in the global choice.
    static const LocalizeSupport EMPTY;
    const LocalizeSupport& support = input.Support ? *input.Support : EMPTY;
    const std::string& code = input.CountryCode;
    auto listed = [&code](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };

    if (input.SongUseCountry && IsSafeSuffix(code) && listed(support.ListCountry))
        return {"_" + code, code};

    if (input.SongUseRegion) {
        // The first region in list order with a plain id that lists the country wins: a region sea
        // listing VN gives _sea.
        for (const auto& region : support.ListRegion)
            if (IsSafeSuffix(region.ID) && listed(region.ListCountry))
                return {"_" + region.ID, region.ID};
    }
    return {"", std::string("global")};
}

} // namespace Quofen
