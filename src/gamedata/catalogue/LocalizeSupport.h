#pragma once

#include "engine/json/JsonRecord.h"
#include "gamedata/catalogue/RegionDataModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quofen {

// Countries with their own catalogue, and regions sharing one.
struct LocalizeSupport {
    std::vector<std::string> ListCountry;
    std::vector<RegionDataModel> ListRegion;

    // Blank text or JSON null give an empty table; text that is not a JSON
    // object is Invalid and leaves `out` as it was.
    enum class ParseResult { Parsed, Empty, Invalid };
    static ParseResult Parse(std::string_view text, LocalizeSupport& out);
};

TESSIRO_RECORD(LocalizeSupport, ListCountry, ListRegion)

} // namespace Quofen
