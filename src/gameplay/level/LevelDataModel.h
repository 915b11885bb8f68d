#pragma once

#include "framework/records/SongDataModel.h"
#include "gameplay/chart/SongData.h"

namespace Quofen::Brevani {

// The level handed to the loader: the catalogue song being played.
struct LevelDataModel {
    SongDataModel songInfor;
    Quofen::Brevani::SongData SongData;
    float BPM = 0.0f;
    float baseBeat = 0.0f;
};

} // namespace Quofen::Brevani
