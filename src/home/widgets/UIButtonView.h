#pragma once
// A generic button: its click action, caption, background and an optional
// "active" marker, set from code.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
}

namespace Quofen::Tessiro::UI {

class UITextView;

class UIButtonView : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> m_btn;
    engine::Ref<engine::GameObject> m_objStatusActive;
    engine::Ref<UITextView> m_txtView;

    // Replaces every click listener.
    void Setup(std::function<void()> action);
    // Adds to the listeners; an empty caption keeps the current one.
    void Setup(std::function<void()> action, const std::string& txtButton);
    void Setup(std::function<void()> action, std::shared_ptr<engine::Sprite> bgButton, const std::string& txtButton,
               engine::Color txtColor, engine::Color outlineColor);
    void ChangeState(std::shared_ptr<engine::Sprite> bgButton, engine::Color txtColor, engine::Color outlineColor);
    void ChangeState(std::shared_ptr<engine::Sprite> bgButton);
    void ChangeStateActive(bool enable, engine::Color txtColor, engine::Color outlineColor);

private:
    void AddAction(std::function<void()> action);
};

}  // namespace Quofen::Tessiro::UI
