#pragma once
// A tween setting chosen per template: where to go, how long, which ease.
#include "engine/tween/Ease.h"

namespace Quofen::Tessiro {

struct TweenConfig {
    float endValue = 1;
    float duration = 0.1f;  // seconds
    engine::Ease ease = engine::Ease::OutQuad;
};

}  // namespace Quofen::Tessiro
