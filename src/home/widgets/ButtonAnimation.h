#pragma once
// The press bounce of template buttons: out to one scale, then back in.
#include "engine/core/Behaviour.h"
#include "gameplay/ui/TweenConfig.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}

namespace Quofen::Tessiro {

class ButtonAnimation : public engine::Behaviour {
public:
    TweenConfig tweenOut{0.9f, 0.08f, engine::Ease::OutQuad};
    TweenConfig tweenIn{1.0f, 0.12f, engine::Ease::OutBack};

    void OnClick();
    // Restarts the bounce on btn from wherever its scale is now.
    void OnClickButton(engine::ui::Button* btn);

private:
    void Bounce(engine::Transform* target) const;
};

}  // namespace Quofen::Tessiro
