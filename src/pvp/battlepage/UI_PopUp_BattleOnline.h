#pragma once
// The battle page of the home screen: the chosen mode, the player's battle
// totals, the lock shown until enough stars are collected, and the ways to
// the rules, the battle ranking and the mode choice. The battle button
// belongs to the page's LauncherManager, which runs the matching.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gamedata/model/BattleMode.h"

namespace engine::ui {
class Text;
}

namespace Quofen {

class UI_PopUp_BattleOnline : public UIPopUp {
public:
    static constexpr const char* BATTLE_REQUIRED = "Collect {0}";

    engine::Ref<engine::ui::Text> txtBattleMode;
    engine::Ref<engine::ui::Text> txtBattleRequired;
    engine::Ref<engine::ui::Text> txtTotalMatch;
    engine::Ref<engine::ui::Text> txtTotalPoint;
    engine::Ref<engine::GameObject> objLocked;

    // Filled once per page: the home scene is built anew after every battle.
    void Start() override;

    void OnButtonBattleRule();
    void OnButtonRanking();
    void OnButtonSelectMode();
    void ChangeMode(BattleMode newMode);
};

}  // namespace Quofen
