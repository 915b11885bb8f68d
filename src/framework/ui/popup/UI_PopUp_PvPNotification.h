#pragma once
// The battle dialog: title, message, one confirm button (green or purple),
// an optional re-duel icon, and a background that closes it when there is
// no refuse action to protect.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Quofen {

class UI_PopUp_PvPNotification : public UIPopUp {
public:
    static constexpr const char* DEFAULT_BUTTON = "OK";

    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtMsg;
    engine::Ref<engine::ui::Text> txtButton;
    engine::Ref<engine::ui::Button> btnConfirm;
    engine::Ref<engine::ui::Button> btnPanelClose;
    std::shared_ptr<engine::Sprite> sprGreen;
    std::shared_ptr<engine::Sprite> sprPurple;
    // The art is white and tinted, so each look also names its tint.
    engine::Color colorGreen = engine::Color::Hex(0x2EC4B6);
    engine::Color colorPurple = engine::Color::Hex(0x8A4FFF);
    engine::Ref<engine::GameObject> iconReduel;
    std::function<void()> actionRefuse;
    std::function<void()> actionConfirm;

    void Start() override;

    void SetUp(const std::string& title, const std::string& msg, const std::string& buttonName, bool isButtonPurple,
               bool isReduel, std::function<void()> refuse, std::function<void()> confirm);
    void OnButtonConfirm();
    void OnButtonClose();
};

}  // namespace Quofen
