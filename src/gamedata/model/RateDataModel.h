#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <string>

namespace Quofen {

// Feedback written in the rate-us popup; kept in memory only.
struct RateDataModel {
    int32_t Star = 0;
    std::string ContentReview;
    std::string DateString; // "yyyyMMdd"
};

TESSIRO_RECORD(RateDataModel, Star, ContentReview, DateString)

} // namespace Quofen
