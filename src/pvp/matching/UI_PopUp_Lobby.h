#pragma once
// The matching lobby: the local player's card, the opponent's empty slot,
// the countdown whose end decides between a bot battle and "Matching
// Failed", and the Exit button. Also the re-duel lobby of the result screen.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/popup/UIPopUp.h"
#include "services/realtime/IRoomClient.h"

namespace engine {
class GameObject;
}

namespace Quofen {

class LauncherManager;
class UILoaderAnimeTime;
class UIPlayerMatching;

class UI_PopUp_Lobby : public UIPopUp {
public:
    engine::Ref<UILoaderAnimeTime> lobbyLoader;
    std::array<engine::Ref<UIPlayerMatching>, 2> players;  // 0 local, 1 opponent
    engine::Ref<engine::GameObject> btnStart;
    engine::Ref<engine::GameObject> btnExit;
    engine::Ref<LauncherManager> launcherManager;
    std::function<void()> onExit;
    std::map<int, engine::Ref<UIPlayerMatching>> allPlayers;

    void Start() override;

    void SetUp(LauncherManager* launcher, const std::string& nickName, int32_t totalPoint, std::function<void()> exit,
               float timeout);
    // The re-duel lobby: both players of the last battle from "BattleStats".
    void SetUp(std::function<void()> exit, float timeout);

    // How long matching may take after `n` failed matchings in a row.
    static float CalculateTargetTimeOut(float timeOut, int failedMatchings);
    float CalculateTargetTimeOut(float timeOut) const;
    void MatchingTimeOut();
    void OnButtonExit();
    void Hide(services::realtime::DisconnectCause cause);
    void OnButtonStart();
};

}  // namespace Quofen
