/*
 * Ties a mode's button to the mode choice: SetUp compares the player's points with the requirement
 * to show the lock, so requireValue must be set before it.
 */
#include "pvp/battlepage/UIBattleModeItem.h"

#include "framework/ui/UISeams.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/battlepage/UI_PopUp_SelectBattleMode.h"

namespace Quofen {

void UIBattleModeItem::SetUp(UI_PopUp_SelectBattleMode* select, BattleMode mode) {
    selectBattleMode = select;
    battleMode = mode;
    if (engine::GameObject* lock = objectLock.Get())
        lock->SetActive(ProfileManager::Instance()->TotalPoint() < requireValue);
}

void UIBattleModeItem::OnClickButton() {
    UISeams::CallPlayButtonSound();
    // Locked modes are passed on too, with their requirement.
    if (UI_PopUp_SelectBattleMode* select = selectBattleMode.Get()) select->OnSelectMode(battleMode, requireValue);
}

}  // namespace Quofen
