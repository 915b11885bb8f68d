#pragma once
// The battle result scene: waits for the opponent's final score (live, from
// the stored "BattleStats" or from the bot), settles winner, loser or draw,
// gives 10 or 3 battle points and saves them once, shows the first-battle
// popup, runs the result's ad break, lets both players chat while they share
// the room, and leads home, into a re-duel in the same room on a new song or
// into a new matching. It keeps the whole room protocol of the matching it
// derives from.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "pvp/battle/PhotonPlayerModel.h"
#include "pvp/matching/LauncherManager.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Quofen::Tessiro::UI {
class UISongTextureStore;
}

namespace Quofen {

class BotResultController;
class UIPlayerFinished;
class UITextLoading;
class UI_PopUp_FinishFirstBattle;

class BattleResultManager : public LauncherManager {
public:
    static constexpr const char* FINISH_FIRST_BATTLE_PATH = "Prefabs/Photon/UI_PopUp_FinishFirstBattle";
    static constexpr const char* PLACEMENT_ONLINE = "online";
    static constexpr float UPDATE_OTHER_SCORE_SECONDS = 1.5f;
    static constexpr float WAITING_TIME_OUT = 30.0f;
    static constexpr float BREAK_ADS_WAIT = 0.68f;
    static constexpr float NATIVE_BREAK_WAIT = 1.0f;
    static constexpr const char* WIN_TITLE = "YOU WIN";
    static constexpr const char* LOSE_TITLE = "YOU LOSE";

    engine::Ref<UITextLoading> textLoading;
    engine::Ref<engine::ui::Text> titleResult;
    engine::Ref<engine::GameObject> m_otherPlayerLoaderAnime;
    engine::Ref<UIPlayerFinished> uiLocalPlayer;
    engine::Ref<UIPlayerFinished> uiOtherPlayer;
    // The battle song's card: its cover and name.
    engine::Ref<engine::ui::Image> imgSongCover;
    engine::Ref<engine::ui::Text> txtSongName;
    engine::Ref<Tessiro::UI::UISongTextureStore> m_textureSong;
    engine::Ref<BotResultController> botResultController;
    bool m_wasShowAds = false;
    bool m_isWaitInterstitialAds = false;
    float updatingTimeOut = 0;
    bool isWaitingToShowResult = false;
    // This client has asked for (or accepted) a re-duel and waits in the re-duel lobby.
    bool isInvitingReduel = false;
    engine::Ref<UI_PopUp_FinishFirstBattle> finishFirstBattle;
    std::function<void()> onLocalPlayerLeft;

    void ShowOtherResult();
    void ShowFinalResult();
    // Element 1 of "BattleStats" (the opponent of the last battle), if any.
    static std::optional<PhotonPlayerModel> FindOtherPlayerModel();
    void SaveBattleResult(int pointTaked, bool isLocalPlayerWon);
    void CheckShowFinishFirstBattle(int indexResult, int pointTaked);
    void SetBattleSongView();

    void OnButtonHome();
    void OnButtonRank();
    void OnButtonRematch();
    // The re-duel button passes true (it picks the new song); accepting the
    // opponent's invitation passes false (it plays the room's song).
    void OnButtonReduel(bool isInviter);
    void OnButtonChat();
    void DeclineDuel();
    // Shows the message on the local card and sends it to the opponent.
    void SendMessage(int msgType, int msgIndex);
    void LeaveRoom(std::function<void()> leftAction);

    UIPlayerFinished* UILocalPlayer() const { return uiLocalPlayer.Get(); }
    bool IsAdBreakDone() const { return m_adBreakDone; }
    // Settlements saved by this scene (one at most).
    int SavedResults() const { return m_savedResults; }

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnDisconnected(services::realtime::DisconnectCause cause) override;
    void OnPlayerLeftRoom(const services::realtime::RoomPlayer& player) override;
    void OnPlayerPropertiesUpdate(const services::realtime::RoomPlayer& target,
                                  const services::realtime::PropertyTable& changedProps) override;
    void OnEventCustom(int eventCode, const services::realtime::EventPayload& payload) override;

private:
    engine::Routine UpdateOtherPlayerScore();
    engine::Routine AdBreak();
    void StopWatch();
    void SettleWalkOver();
    void SettleAgainstBot(const PhotonPlayerModel& bot);
    void OnInterstitialShown();
    void CloseLobby();
    void ShowReduelFailed();

    engine::RoutineHandle m_watch;
    bool m_watchRunning = false;
    bool m_adBreakDone = false;
    int m_shownListener = 0;
    int m_savedResults = 0;
};

}  // namespace Quofen
