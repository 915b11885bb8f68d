/*
 * Runs the start-up calls in order; the settings come first because InitializeGameMusic takes its
 * storage address and request limits from them.
 */
#include "gamedata/game/GameDataStartup.h"

#include "gamedata/config/GameDataSettings.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen {

void GameDataStartup::Run()
{
    GameDataSettings::Load();
    GameManager::Instance()->InitializeGameMusic();
    auto* profile = ProfileManager::Instance();
    profile->Initialize();
    profile->TrackingAdsFirst7Day();
    profile->TrackingLevelFirst7Day();
}

} // namespace Quofen
