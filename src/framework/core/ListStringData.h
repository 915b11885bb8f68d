#pragma once
// A list of texts as a stored record.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Quofen {

struct ListStringData {
    std::vector<std::string> ListString;
};

TESSIRO_RECORD(ListStringData, ListString)

}  // namespace Quofen
