#pragma once
// Easing curves: progress 0..1 in, eased progress out (back and elastic
// curves leave 0..1 on the way).
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    static float Evaluate(Ease ease, float t);
    static constexpr float BACK_OVERSHOOT = 1.70158f;
};

}  // namespace engine
