#pragma once
// The debug switches; their JSON is the debug save file.
#include <string>

#include "engine/json/JsonRecord.h"

namespace Quofen {

struct QFDebugDataModel {
    bool IsSkipAds = false;
    bool IsAutoPlay = false;
    std::string CurrentCountry;
    bool DisableUI = false;
};

TESSIRO_RECORD(QFDebugDataModel, IsSkipAds, IsAutoPlay, CurrentCountry, DisableUI)

}  // namespace Quofen
