/*
 * Runs the lobby popup: fills the cards, starts the countdown and hands the outcome to others. In
 * matching, the end of the countdown goes to the launcher and Exit to the given callback; in a
 * re-duel both run the same callback. What happens to the room is decided by those receivers.
 */
#include "pvp/matching/UI_PopUp_Lobby.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/scenes/QFSceneManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UISeams.h"
#include "gamedata/model/BattleMode.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/PvPConstant.h"
#include "pvp/battle/PhotonPlayerModel.h"
#include "pvp/matching/LauncherManager.h"
#include "pvp/matching/UILoaderAnimeTime.h"
#include "pvp/matching/UIPlayerMatching.h"

namespace Quofen {

void UI_PopUp_Lobby::Start() {
    UIPopUp::Start();
    if (engine::GameObject* start = btnStart.Get()) {
        // Hidden but still wired below, so it works as soon as something shows it.
        start->SetActive(false);
        if (auto* b = start->GetComponent<engine::ui::Button>()) b->onClick.AddListener(this, [this] { OnButtonStart(); });
    }
    if (engine::GameObject* exit = btnExit.Get())
        if (auto* b = exit->GetComponent<engine::ui::Button>()) b->onClick.AddListener(this, [this] { OnButtonExit(); });
}

void UI_PopUp_Lobby::SetUp(LauncherManager* launcher, const std::string& nickName, int32_t totalPoint,
                           std::function<void()> exit, float timeout) {
    launcherManager = launcher;
    onExit = std::move(exit);
    ProfileManager* profile = ProfileManager::TryGetInstance();
    if (UIPlayerMatching* local = players[0].Get())
        local->SetUp(nickName, totalPoint, profile ? profile->AvatarID() : 0, profile ? profile->FrameID() : 0);
    if (UIPlayerMatching* other = players[1].Get()) other->SetUp(nullptr);
    // The countdown can end early by stopping at a floor above zero. With a timeout of 30 and a
    // target of 20, say, the floor is 10: it ends after 20 seconds, with 10s on display. The floor
    // is at least 1, so a target equal to the timeout ends it at one second left.
    const float target = CalculateTargetTimeOut(timeout);
    if (UILoaderAnimeTime* loader = lobbyLoader.Get())
        loader->SetUp(timeout, [self = engine::Ref<UI_PopUp_Lobby>(this)] {
            if (self) self->MatchingTimeOut();
        }, std::max(timeout - target, 1.0f));
    const BattleMode mode = profile ? profile->BattleMode() : BattleMode::Amateur;
    TrackingManager::Instance()->LogEvent("online_open_scene", "id", std::string(BattleModeName(mode)));
}

void UI_PopUp_Lobby::SetUp(std::function<void()> exit, float timeout) {
    // Copied here, because the same callback is moved into the loader below: leaving and running
    // out of time have one outcome.
    onExit = exit;
    const auto stats = PhotonPlayerModel::ListFromJson(engine::Prefs::GetString(PvPConstant::BattleStats, ""));
    // The cards are filled only when both players are stored; with fewer, the slots stay as they
    // are.
    if (stats.size() >= 2) {
        for (size_t i = 0; i < 2; ++i)
            if (UIPlayerMatching* slot = players[i].Get())
                slot->SetUp(stats[i].Name.value_or(""), stats[i].TotalPoint, stats[i].AvatarID, stats[i].FrameID);
    }
    if (UILoaderAnimeTime* loader = lobbyLoader.Get()) loader->SetUp(timeout, std::move(exit), 0);
}

float UI_PopUp_Lobby::CalculateTargetTimeOut(float timeOut, int failedMatchings) {
    if (failedMatchings <= 0) return timeOut;
    // Each failure in a row applies the ratio once more. With a ratio of 0.5, say, two failures
    // turn 60 seconds into 15. The result does not drop below MIN_AVERAGETIME_TO_MATCH.
    const float shrunk = std::pow(PvPConstant::RATIO_DECREASE_TIME_OUT, static_cast<float>(failedMatchings)) * timeOut;
    if (shrunk < PvPConstant::MIN_AVERAGETIME_TO_MATCH) return PvPConstant::MIN_AVERAGETIME_TO_MATCH;
    return std::min(timeOut, shrunk);
}

float UI_PopUp_Lobby::CalculateTargetTimeOut(float timeOut) const {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    return CalculateTargetTimeOut(timeOut, profile ? profile->CountMatchingFailed() : 0);
}

void UI_PopUp_Lobby::MatchingTimeOut() {
    LauncherManager* launcher = launcherManager.Get();
    if (!launcher) return;
    launcher->OnMatchingTimeOut();
}

void UI_PopUp_Lobby::OnButtonExit() {
    if (auto action = onExit) action();
    // The scene is read after the exit action has run. Only on the home scene is the last song
    // asked for again.
    if (QFSceneManager::Instance()->CurrentScene() == SceneID::MenuHome)
        if (SoundManager* sound = SoundManager::TryGetInstance()) sound->ListenLastSong(true);
}

void UI_PopUp_Lobby::Hide(services::realtime::DisconnectCause cause) {
    // A connection lost for another reason than the client's own wish ends the countdown now, with
    // its action. A wanted disconnect just closes the lobby.
    if (cause != services::realtime::DisconnectCause::DisconnectByClientLogic) {
        UILoaderAnimeTime* loader = lobbyLoader.Get();
        // Once: a countdown that has already fired has run its action.
        if (loader && loader->isAnimating) loader->ForceFinishCooldown();
    }
    allPlayers.clear();
    ClosePopUp(false, false);
}

void UI_PopUp_Lobby::OnButtonStart() {
    UISeams::CallPlayButtonSound();
    if (LauncherManager* launcher = launcherManager.Get()) launcher->StartBattle();
}

}  // namespace Quofen
