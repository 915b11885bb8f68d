#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

namespace Quofen {

// A group of countries that share one catalogue; ID is the file-name suffix.
struct RegionDataModel {
    std::string ID;
    std::vector<std::string> ListCountry;
};

TESSIRO_RECORD(RegionDataModel, ID, ListCountry)

} // namespace Quofen
