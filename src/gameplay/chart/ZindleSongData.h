#pragma once

#include <cstdint>

namespace Quofen::Brevani {

// Per-song record of an old feature save; carried, never read or written.
struct ZindleSongData {
    std::int32_t SongID = 0;
    std::int32_t StarCollected = 0;
};

} // namespace Quofen::Brevani
