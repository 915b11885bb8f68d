#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <vector>

namespace Quofen {

// The stored form of the recently played list: {"ListIDs":[12,3]}.
struct ListSongID {
    std::vector<int32_t> ListIDs;
};

TESSIRO_RECORD(ListSongID, ListIDs)

} // namespace Quofen
