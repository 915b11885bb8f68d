#pragma once
// The score board page and its row, drawn in the house look.
namespace Quofen::Tessiro::UI {

class LeaderboardTemplates {
public:
    // Registers "Prefabs/UI_PopUp_LeaderBoard" and its row (idempotent).
    static void RegisterAll();
};

}  // namespace Quofen::Tessiro::UI
