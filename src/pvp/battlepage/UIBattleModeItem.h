#pragma once
// One battle mode in the mode choice: its requirement in battle points
// (set by the template) and the lock shown while the player's total is
// below it.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "gamedata/model/BattleMode.h"

namespace Quofen {

class UI_PopUp_SelectBattleMode;

class UIBattleModeItem : public engine::Behaviour {
public:
    int32_t requireValue = 0;
    engine::Ref<engine::GameObject> objectLock;
    BattleMode battleMode = BattleMode::Amateur;
    engine::Ref<UI_PopUp_SelectBattleMode> selectBattleMode;

    void SetUp(UI_PopUp_SelectBattleMode* select, BattleMode mode);
    void OnClickButton();
};

}  // namespace Quofen
