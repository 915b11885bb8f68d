/*
 * Keeps the popup from being closed until a delay has run out, then pauses the game; closing it
 * afterwards runs the confirm callback. SetUp only stores the callbacks, and enabling the popup
 * starts the wait.
 */
#include "pvp/battle/UI_PopUp_AlreadyWon.h"

#include "pvp/PvPConstant.h"

namespace Quofen {

void UI_PopUp_AlreadyWon::SetUp(std::function<void()> pause, std::function<void()> confirm) {
    pauseGame = std::move(pause);
    actionConfirm = std::move(confirm);
    canClick = false;
}

void UI_PopUp_AlreadyWon::OnEnable() {
    UIPopUp::OnEnable();
    StartRoutine(WaitThenPause());
}

engine::Routine UI_PopUp_AlreadyWon::WaitThenPause() {
    co_await engine::WaitForSeconds(PvPConstant::DELAY_SHOW_BATTLE_RESULT_TIME);
    canClick = true;
    if (pauseGame) pauseGame();
}

void UI_PopUp_AlreadyWon::OnButtonClose() {
    if (!canClick) return;
    ClosePopUp(false, false);
    if (auto confirm = actionConfirm) confirm();
}

}  // namespace Quofen
