#include "pvp/battle/BattleManager.h"

namespace Quofen {

void BattleManager::ResetStatics() {
    IsBattleOnline = false;
    CurrentSongData.reset();
    CooldownTime = 0;
    Bot.reset();
}

}  // namespace Quofen
