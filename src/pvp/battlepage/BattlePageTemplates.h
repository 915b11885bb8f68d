#pragma once
// The battle page of the home screen (with its matching launcher), the mode
// choice and the rules popup, in the house look.
#include <cstdint>

#include "gamedata/model/BattleMode.h"

namespace Quofen {

class BattlePageTemplates {
public:
    // Idempotent; registers the matching lobby and the battle dialogs too.
    static void RegisterAll();
    // The battle points that unlock a mode (the mode items' requirement).
    static int32_t RequiredPoints(BattleMode mode);
};

}  // namespace Quofen
