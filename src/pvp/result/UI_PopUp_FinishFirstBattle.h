#pragma once
// Shown once per installation after the first settled battle: the player's
// own result card and a button straight into the next matching.
#include <memory>

#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"
#include "pvp/battle/PhotonPlayerModel.h"

namespace Quofen {

class BattleResultManager;
class UIPlayerFinished;

class UI_PopUp_FinishFirstBattle : public UIPopUp {
public:
    engine::Ref<UIPlayerFinished> uiLocalPlayer;
    engine::Ref<BattleResultManager> resultManager;

    void SetUp(BattleResultManager* manager, std::shared_ptr<PhotonPlayerModel> playerModel, int indexResult,
               int point);
    void OnButtonRematch();
};

}  // namespace Quofen
