/*
 * Starts matching from the command line instead of from the home screen. Arm waits for the home
 * scene and creates this component there with the wanted mode; its Start runs a routine that waits
 * for the remote configuration, checks that battles are on, and hands over to a LauncherManager.
 */
#include "pvp/matching/BattleCommandLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/config/FirebaseManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/matching/LauncherManager.h"
#include "pvp/matching/MatchingTemplates.h"

namespace Quofen {

std::optional<BattleMode> BattleCommandLine::ParseMode(const std::string& name) {
    // The match is exact, including upper and lower case.
    for (BattleMode m : {BattleMode::Amateur, BattleMode::Professional, BattleMode::SuperStar})
        if (name == BattleModeName(m)) return m;
    return std::nullopt;
}

void BattleCommandLine::Arm(BattleMode mode) {
    MatchingTemplates::RegisterAll();
    // The handler needs its own connection id, which exists only once Connect has returned. The
    // shared integer lets the lambda read it later.
    auto armed = std::make_shared<int>(0);
    *armed = engine::SceneManager::sceneLoaded().Connect(nullptr, [mode, armed](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.buildIndex != SceneID::MenuHome) return;
        // Disconnecting before anything is created makes this happen once, not on each return to
        // the home screen.
        engine::SceneManager::sceneLoaded().Disconnect(*armed);
        auto* go = engine::GameObject::Create("BattleCommandLine");
        go->AddComponent<BattleCommandLine>()->mode = mode;
    });
}

void BattleCommandLine::Start() { StartRoutine(StartWhenReady()); }

engine::Routine BattleCommandLine::StartWhenReady() {
    while (!FirebaseManager::Instance()->IsLoadRemoteCompleted) co_await engine::WaitForSeconds(POLL_SECONDS);
    GameManager* game = GameManager::Instance();
    if (!game->RemoteConfigData().GetBool("IsEnableBattleOnline", false)) {
        engine::Log::Warning("--battle: battles are off in the remote configuration (IsEnableBattleOnline)");
        co_return;
    }
    // Must come before Connect, which takes the room name, the points and the song from the
    // profile's battle mode.
    ProfileManager::Instance()->SetBattleMode(mode);
    // The home screen stand-in has no popup layer of its own.
    if (!UIPopUpManager::Instance()) PopUpTemplates::BuildPopupLayer();
    auto* page = engine::GameObject::Create("BattlePage");
    page->AddComponent<LauncherManager>()->Connect();
}

}  // namespace Quofen
