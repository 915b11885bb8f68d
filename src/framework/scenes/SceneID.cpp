#include "framework/scenes/SceneID.h"

#include "framework/ui/UISeams.h"

namespace Quofen {

int32_t SceneID::CurrentResultSceneID() { return UISeams::IsBattleOnline ? BattleResult : GameResult; }

}  // namespace Quofen
