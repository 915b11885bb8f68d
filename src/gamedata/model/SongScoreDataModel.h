/*
 * A JSON record that ties a score and stars to an ID.
 */
#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

namespace Quofen {

struct SongScoreDataModel {
    int32_t ID = 0;
    int32_t Score = 0;
    int32_t Star = 0;
};

TESSIRO_RECORD(SongScoreDataModel, ID, Score, Star)

} // namespace Quofen
