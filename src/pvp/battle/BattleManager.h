#pragma once
// The battle header of the game scene, and what tells the whole game that a
// battle is on. The statics outlive the scene: the one battle flag (read by
// the result-scene choice, the song loader and the play loop through their
// hooks), the room's battle song, the whole seconds left on the matching
// countdown and the bot opponent. The header shows both players' cards,
// runs the matched intro and the countdown that starts play, publishes the
// local score at most every 1.5 s and only when it changed, shows the
// opponent's score as it arrives, ends the battle early once the finished
// opponent is passed, ends the local game and keeps "BattleStats".
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "framework/records/SongDataModel.h"
#include "gameplay/ports/IBattleStage.h"
#include "pvp/battle/BotModelData.h"
#include "pvp/battle/PhotonPlayerModel.h"
#include "services/realtime/IRoomClient.h"

namespace engine {
class GameObject;
}
namespace Quofen::Brevani {
class BrevaniGamePlay;
}

namespace Quofen {

class UIPlayerScore;
class UI_PopUp_AlreadyWon;

class BattleManager : public engine::Behaviour,
                      public services::realtime::IRoomCallbacks,
                      public Brevani::IBattleStage {
public:
    static constexpr const char* MATCHING_FAKE_PATH = "Prefabs/Photon/UI_PopUp_MatchingFake";
    static constexpr const char* ALREADY_WON_PATH = "Prefabs/Photon/UI_PopUp_AlreadyWon";
    static constexpr float COOLDOWN_SECONDS = 4.0f;
    static constexpr float LOST_CONNECTION_SECONDS = 30.0f;

    static inline bool IsBattleOnline = false;
    static inline std::optional<SongDataModel> CurrentSongData;
    static inline int CooldownTime = 0;
    static inline std::optional<BotModelData> Bot;
    // The live header (null outside a battle game scene).
    static inline BattleManager* Instance = nullptr;

    // Back to no battle (tests).
    static void ResetStatics();

    engine::Ref<UIPlayerScore> localPlayerScore;
    engine::Ref<UIPlayerScore> otherPlayerScore;
    engine::Ref<engine::GameObject> cooldownAnim;
    engine::Ref<Brevani::BrevaniGamePlay> gamePlay;
    bool isWaitingShowResult = false;
    float nextTimeToUpdateScore = 0;
    bool isPlayingWithBot = false;
    std::vector<std::shared_ptr<PhotonPlayerModel>> allPlayerModels;

    void SetGamePlayController(Brevani::BrevaniGamePlay* controller) override;
    void DisplayScore(int newScore) override;
    void FinshBattleOnline() override;
    void SaveBattleStats();
    void StartCooldown();
    void CheckLocalPlayerAlreadyWon();
    void IncreaseBotScore();
    void GotoMenuHome();
    void OnButtonQuit();

    PhotonPlayerModel* LocalModel() const;
    PhotonPlayerModel* OpponentModel() const;
    UI_PopUp_AlreadyWon* AlreadyWonPopup() const { return m_alreadyWon.Get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void OnPlayerPropertiesUpdate(const services::realtime::RoomPlayer& target,
                                  const services::realtime::PropertyTable& changedProps) override;

private:
    engine::Routine Cooldown();
    void OpenResultScene();
    void CheckLostConnection();

    engine::Ref<UI_PopUp_AlreadyWon> m_alreadyWon;
    std::optional<int32_t> m_lastPublished;
    std::string m_savedStats;
    bool m_resultOpened = false;
};

}  // namespace Quofen
