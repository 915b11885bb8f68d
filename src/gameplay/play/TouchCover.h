#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace Quofen::Brevani {

// One tracked finger: its latest phase and screen position.
struct TouchCover {
    engine::TouchPhase phase = engine::TouchPhase::Canceled;
    engine::Vector3 position;
    int fingerId = 0;

    TouchCover() = default;
    explicit TouchCover(int finger) : fingerId(finger) {}
    void Reset() {}
};

} // namespace Quofen::Brevani
