#pragma once
// The mode choice: one item per battle mode, each unlocked once the
// player's battle points, summed over all modes, reach its requirement. A
// locked mode shows what it needs for a moment and changes nothing.
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gamedata/model/BattleMode.h"

namespace engine::ui {
class Text;
}

namespace Quofen {

class UIBattleModeItem;
class UI_PopUp_BattleOnline;

class UI_PopUp_SelectBattleMode : public UIPopUp {
public:
    static constexpr float MESSAGE_SECONDS = 1.5f;
    static constexpr std::size_t MODE_COUNT = 3;

    // Item i is the mode of value i.
    std::array<engine::Ref<UIBattleModeItem>, MODE_COUNT> modeItems;
    // The locked-mode message; its parent is the message box.
    engine::Ref<engine::ui::Text> txtRequire;
    engine::Ref<UI_PopUp_BattleOnline> popUp_BattleOnline;

    void Start() override;
    // Nothing calls it: the page writes the field when it opens the popup.
    void SetUp(UI_PopUp_BattleOnline* page);
    void OnSelectMode(BattleMode battleMode, int32_t require);
    void OnButtonClose();

    bool IsMessageShown() const;

private:
    engine::GameObject* MessageBox() const;
    engine::Routine HideMessageLater();

    engine::RoutineHandle m_hideMessage;
};

}  // namespace Quofen
