#pragma once
// The battle game scene's popups: the battle header with both players'
// cards ("Prefabs/Photon/UI_PopUp_BattleStage"), the matched intro and the
// already-won notice.

namespace Quofen {

class BattleTemplates {
public:
    static constexpr const char* BATTLE_STAGE_PATH = "Prefabs/Photon/UI_PopUp_BattleStage";
    // The emoji number each reaction kind shows (IngameEmojiType order):
    // rising and holding the lead from the second set, falling behind and
    // trailing from the first, the knock-out and the win from their own.
    static constexpr int EMOJI_NUMBERS[6] = {12, 4, 16, 11, 13, 6};

    // Idempotent.
    static void RegisterAll();
};

}  // namespace Quofen
