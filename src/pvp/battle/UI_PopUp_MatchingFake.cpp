/*
 * Fills the two player cards and the matching time, then after a fixed delay closes the popup and
 * starts the battle's countdown. The countdown hangs on this delayed call, so it starts only if
 * the popup still exists by then.
 */
#include "pvp/battle/UI_PopUp_MatchingFake.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "pvp/PvPConstant.h"
#include "pvp/battle/BattleManager.h"
#include "pvp/matching/LauncherManager.h"
#include "pvp/matching/UIPlayerMatching.h"

namespace Quofen {

void UI_PopUp_MatchingFake::SetUp(BattleManager* battleManager) {
    auto& network = LauncherManager::Network();
    const auto local = network.LocalPlayer();
    if (UIPlayerMatching* slot = players[0].Get()) slot->SetUp(&local);
    if (UIPlayerMatching* slot = players[1].Get()) {
        const auto others = network.PlayerListOthers();
        // A real opponent comes first, then the bot; with neither, the slot is set up with null.
        if (!others.empty()) slot->SetUp(&others.front());
        else if (BattleManager::Bot) slot->SetUp(BattleManager::Bot->NickName, BattleManager::Bot->TotalPoint,
                                                 BattleManager::Bot->AvatarID, BattleManager::Bot->FrameID);
        else slot->SetUp(nullptr);
    }
    if (engine::ui::Text* t = txtCooldown.Get()) t->SetText(std::to_string(BattleManager::CooldownTime) + "s");
    matched = true;
    engine::Tween::DelayedCall(this, PvPConstant::SLIDE_DURATION,
                               [self = engine::Ref<UI_PopUp_MatchingFake>(this),
                                battle = engine::Ref<BattleManager>(battleManager)] {
                                   // Both objects are held by Ref and tested here, because either
                                   // may be destroyed during the delay.
                                   if (!self) return;
                                   self->ClosePopUp(false, false);
                                   if (battle) battle->StartCooldown();
                               });
}

}  // namespace Quofen
