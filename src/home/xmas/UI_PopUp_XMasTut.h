#pragma once
// How the Christmas event works; its continue button reads differently
// before the player has joined. A close action, run once, can follow it.
#include <functional>

#include "engine/core/Object.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine::ui {
class Button;
}

namespace Quofen::Tessiro {

class UI_PopUp_XMasTut : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_XMASTUT;

    engine::Ref<engine::ui::Button> m_btnContinue;
    engine::Ref<engine::ui::Button> m_btnContinueTut;

    // Opens the popup with its close action; null without a popup layer.
    static UI_PopUp_XMasTut* Open(std::function<void()> onClosePopUp);

    void Setup(std::function<void()> onClosePopUp);
    void Start() override;
    void UpdateView() override;
    void ClosePopUp(bool hasSound, bool closeByButtonBack) override;

private:
    std::function<void()> m_onClosePopUp;
};

} // namespace Quofen::Tessiro
