#pragma once
// Snow falling over the Christmas home screen: flakes drift down and wrap
// to the top, each at its own pace (a fixed pattern, so runs repeat).
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class RectTransform;
}

namespace Quofen::Tessiro::UI {

class UISnowFx : public engine::Behaviour {
public:
    static constexpr int FLAKES = 28;

    // Makes the flakes under this object's rectangle.
    void Build();
    void Update() override;

private:
    struct Flake {
        engine::ui::RectTransform* rect;
        float speed, sway, phase, x;
    };
    std::vector<Flake> m_flakes;
    float m_time = 0;
};

}  // namespace Quofen::Tessiro::UI
