#pragma once

#include "engine/json/JsonRecord.h"
#include "gamedata/items/ItemPrice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quofen::Tessiro::UI {

// One album of "ListAlbumData"; Price.Value is the number of rewarded ads
// that unlock all of its songs.
struct ListSongAlbum {
    int32_t ID = 0;
    std::string AlbumName;
    int32_t TopicSongID = 0;
    std::vector<int32_t> SongIDs;
    Tessiro::ItemPrice Price;
};

TESSIRO_RECORD(ListSongAlbum, ID, AlbumName, TopicSongID, SongIDs, Price)

} // namespace Quofen::Tessiro::UI
