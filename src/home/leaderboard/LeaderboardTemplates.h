#pragma once
// The score board page, the battle ranking and their rows, drawn in the
// house look.
namespace Quofen::Tessiro::UI {

class LeaderboardTemplates {
public:
    // Registers "Prefabs/UI_PopUp_LeaderBoard", "Prefabs/Photon/UI_PopUp_BattleRanking"
    // and their rows (idempotent).
    static void RegisterAll();
};

}  // namespace Quofen::Tessiro::UI
