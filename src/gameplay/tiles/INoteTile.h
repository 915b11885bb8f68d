#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace Quofen::Brevani {

struct TouchCover;

// What the touch routing does to a tile. touchPos is the touch's world
// position, absent for automatic presses (which score nothing).
class INoteTile {
public:
    virtual ~INoteTile() = default;
    virtual void OnPress(TouchCover* touch, std::optional<engine::Vector3> touchPos) = 0;
    virtual void OnKeepTouch() = 0;
    virtual void OnReleaseTouch() = 0;
    virtual void Reset() = 0;
};

} // namespace Quofen::Brevani
