#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

namespace Quofen {

// Rewarded ads watched towards unlocking one album.
struct SongAlbumModel {
    int32_t AlbumID = 0;
    int32_t CountAdsWatched = 0;
};

TESSIRO_RECORD(SongAlbumModel, AlbumID, CountAdsWatched)

} // namespace Quofen
