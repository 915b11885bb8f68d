#pragma once
// A button with two looks (on and off: background sprite and caption
// colour), as in the home song-list switch.
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::ui::Image> m_bg;
    engine::Ref<engine::ui::Text> m_txtContent;  // optional
    std::shared_ptr<engine::Sprite> m_bgOn;
    std::shared_ptr<engine::Sprite> m_bgOff;
    // Code-made art is white and tinted, so each look also has a tint.
    engine::Color m_bgColorOn = engine::Color::white();
    engine::Color m_bgColorOff = engine::Color::white();
    engine::Color m_colorTextActive = engine::Color::white();
    engine::Color m_colorTextNormal = engine::Color::white();
    std::function<void()> m_onClickBtn;

    void Start() override;
    void SetUp(std::function<void()> onClickBtn);
    void Active(bool isActive);
    void OnClickButton();
};

}  // namespace Quofen::Tessiro::UI
