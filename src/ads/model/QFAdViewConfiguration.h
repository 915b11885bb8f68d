#pragma once
// Where an ad view (the medium rectangle) goes: a position of the mediation
// SDK's grid, or coordinates.
#include <cstdint>

#include "services/adsim/AdSimTypes.h"

namespace Quofen::Ads {

// Numbered like the mediation SDK's view positions.
enum class QFAdViewPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

struct QFAdViewConfiguration {
    QFAdViewPosition Position = QFAdViewPosition::Centered;
    float XCoordinate = 0;
    float YCoordinate = 0;
    bool UseCoordinates = false;

    QFAdViewConfiguration() = default;
    explicit QFAdViewConfiguration(QFAdViewPosition position) : Position(position) {}
    QFAdViewConfiguration(float x, float y) : XCoordinate(x), YCoordinate(y), UseCoordinates(true) {}

    // The mediation SDK's configuration: the coordinates when UseCoordinates,
    // else the position with the same number.
    services::adsim::AdViewConfiguration ToMaxAdViewConfiguration() const;
};

}  // namespace Quofen::Ads
