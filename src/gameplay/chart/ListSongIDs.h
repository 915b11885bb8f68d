#pragma once

#include <cstdint>
#include <vector>

namespace Quofen::Brevani {

// Carried for data compatibility; nothing reads it.
struct ListSongIDs {
    std::vector<std::int32_t> ListIDs;
};

} // namespace Quofen::Brevani
