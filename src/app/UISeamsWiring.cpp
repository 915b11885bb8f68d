#include "app/UISeamsWiring.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "framework/ui/UISeams.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/battle/BattleManager.h"

namespace tessiro::app {

// Each answer asks the live manager when there is one; none is ever created
// from here.
void InstallUISeams() {
    using namespace Quofen;
    UISeams::BannerPosition = [] {
        GameManager* game = GameManager::TryGetInstance();
        return game ? game->RemoteConfigData().GetInt("BannerPosition", 0) : 0;
    };
    UISeams::IsRemoveAds = [] {
        // Never creates the profile: without a loaded player the ads stay on.
        const ProfileManager* profile = ProfileManager::TryGetInstance();
        return profile && profile->IsRemoveAds();
    };
    UISeams::IsBattleOnline = [] { return BattleManager::IsBattleOnline; };
    UISeams::CanvasHeight = [] {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        // A minimised window reports no size; keep the reference height then.
        if (!(w > 0) || !(h > 0)) return GameConfig::REFERENCE_HEIGHT;
        const float height = GameConfig::CanvasHeight(w, h);
        return std::isfinite(height) ? height : GameConfig::REFERENCE_HEIGHT;
    };
}

}  // namespace tessiro::app
