/*
 * Passes one player's result to a card in a popup and forwards the rematch button to the result
 * manager.
 */
#include "pvp/result/UI_PopUp_FinishFirstBattle.h"

#include "pvp/result/BattleResultManager.h"
#include "pvp/result/UIPlayerFinished.h"

namespace Quofen {

void UI_PopUp_FinishFirstBattle::SetUp(BattleResultManager* manager, std::shared_ptr<PhotonPlayerModel> playerModel,
                                       int indexResult, int point) {
    resultManager = manager;
    if (UIPlayerFinished* card = uiLocalPlayer.Get()) {
        card->SetUp(std::move(playerModel));
        // SetUp comes first because it fills the card that SetWinner then marks.
        card->SetWinner(indexResult, point);
    }
}

void UI_PopUp_FinishFirstBattle::OnButtonRematch() {
    ClosePopUp(true, false);
    // The manager may be gone by now; the popup has closed either way.
    if (BattleResultManager* manager = resultManager.Get()) manager->OnButtonRematch();
}

}  // namespace Quofen
