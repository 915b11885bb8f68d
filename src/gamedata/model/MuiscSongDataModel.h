#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

namespace Quofen {

// Best stars and score of one song (the misspelt name is what stored records
// and other code use).
struct MuiscSongDataModel {
    int32_t SongID = 0;
    int32_t HighScore = 0;
    int32_t HighStar = 0;
};

TESSIRO_RECORD(MuiscSongDataModel, SongID, HighScore, HighStar)

} // namespace Quofen
