#pragma once

#include "gameplay/chart/ZindleSongData.h"

#include <cstdint>
#include <vector>

namespace Quofen::Brevani {

// An old feature save record; carried, never read or written.
struct ZindleUserData {
    std::int32_t StarCollected = 0;
    std::int32_t GiftTake = 0;
    std::vector<ZindleSongData> ListSongData;
};

} // namespace Quofen::Brevani
