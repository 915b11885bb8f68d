#pragma once
// Shown once the finished opponent has been passed: 1.5 s later the game
// pauses and the popup may be closed, which ends the battle.
#include <functional>

#include "framework/ui/popup/UIPopUp.h"

namespace Quofen {

class UI_PopUp_AlreadyWon : public UIPopUp {
public:
    bool canClick = false;
    std::function<void()> pauseGame;
    std::function<void()> actionConfirm;

    void SetUp(std::function<void()> pause, std::function<void()> confirm);
    void OnEnable() override;
    void OnButtonClose();

private:
    engine::Routine WaitThenPause();
};

}  // namespace Quofen
