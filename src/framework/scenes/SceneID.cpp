/*
 * Reads the battle state anew at each call, storing nothing.
 */
#include "framework/scenes/SceneID.h"

#include "framework/ui/UISeams.h"

namespace Quofen {

int32_t SceneID::CurrentResultSceneID() { return UISeams::GetIsBattleOnline() ? BattleResult : GameResult; }

}  // namespace Quofen
