#pragma once
// Matchmaking: connects to the room service, finds or creates the room of
// the chosen battle mode, publishes the player's card, loads the room's
// battle song, runs the ready check and the start signal, falls back to a
// bot when the countdown ends in a room, and shows the failure dialogs.
// The battle result scene derives from it to run the same protocol for
// re-duels and rematches.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "framework/core/EventListener.h"
#include "framework/records/SongDataModel.h"
#include "services/realtime/IRoomClient.h"

namespace Quofen {

class UI_PopUp_Lobby;

class LauncherManager : public engine::Behaviour, public services::realtime::IRoomCallbacks {
public:
    static constexpr const char* LOBBY_PATH = "Prefabs/Photon/UI_PopUp_Lobby";
    static constexpr float RESUME_WAIT = 0.2f;

    // The last matching ran out of time outside a room (read by the home screen).
    static inline bool IsMatchingFailed = false;

    engine::Ref<UI_PopUp_Lobby> lobby;
    int sceneBackUp = 0;
    bool isStartingBattle = false;
    bool isLoadingBattleSong = false;
    bool isPause = false;
    // This client plays the room's battle song: it reloads the song (and
    // withdraws its ready) whenever the room's song id changes. Set on
    // joining a room and by a re-duel on the result screen.
    bool followsRoomSong = false;

    void Connect();
    void LeaveRoom();
    void ShowMatchingFailed(const std::string& failReason);
    void StartBattle();
    void LoadLevel();
    void CheckStartBattle();
    void PlayWithBot();

    std::string nickName();
    int32_t totalPoint() const;
    std::string roomName() const;
    services::realtime::RoomOptions roomOptions() const;
    static services::realtime::PropertyTable InitCustomProperties(const std::string& name, int32_t totalPoint);

    void QuickSetupLocalPlayer();
    void OnExitRoom();
    // The lobby's countdown has ended.
    void OnMatchingTimeOut();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void OnConnectedToMaster() override;
    void OnJoinRandomFailed(const std::string& reason) override;
    void OnJoinedRoom() override;
    // A failed join or create has no handling of its own: the countdown ends the attempt.
    void OnJoinRoomFailed(const std::string& reason) override;
    void OnCreateRoomFailed(const std::string& reason) override;
    void OnRequestRefused(const std::string& request, const std::string& reason) override;
    void OnPlayerEnteredRoom(const services::realtime::RoomPlayer& player) override;
    void OnPlayerLeftRoom(const services::realtime::RoomPlayer& player) override;
    void OnLeftRoom() override;
    void OnDisconnected(services::realtime::DisconnectCause cause) override;
    void OnPlayerPropertiesUpdate(const services::realtime::RoomPlayer& target,
                                  const services::realtime::PropertyTable& changedProps) override;
    void OnRoomPropertiesUpdate(const services::realtime::PropertyTable& changedProps) override;
    void OnEvent(int eventCode, const services::realtime::EventPayload& payload, int senderActor) override;
    virtual void OnEventCustom(int eventCode, const services::realtime::EventPayload& payload);

    // The room service the game is wired to.
    static services::realtime::IRoomClient& Network();

protected:
    void OnLoadSongSuccess();
    void OnLoadSongFailed();
    engine::Routine ResumeAfterPause();
    // The battle song of the room, or none when the room names no song of
    // the catalogue (a peer may send anything).
    static std::optional<int32_t> RoomBattleSongID();
    // Starts loading `song` as the battle song; its end publishes the ready.
    void LoadBattleSong(const SongDataModel& song);
    // Loads the room's battle song; a room that names none this client
    // knows is left with "Matching Failed" (false).
    bool LoadRoomBattleSong();
    // Writes a new battle song id to the room; the start waits for its echo.
    void SetRoomBattleSong(int32_t songID);
    // Publishes this client's ready for the song it loaded, or withdraws it.
    void PublishReady(bool ready);
    // Keeps what a player's changed keys say about its ready.
    void NoteReadiness(const services::realtime::RoomPlayer& player, const services::realtime::PropertyTable& props);
    void LogMatchFound();

private:
    // The song each player is ready for, as this component saw it declared
    // (NO_SONG_NAMED for a ready that names none): a ready left over from an
    // earlier round, or given for another song, does not start a battle.
    static constexpr int32_t NO_SONG_NAMED = -1;
    std::map<int, int32_t> m_readySongs;
    std::optional<int32_t> m_roomSongInFlight;
    bool m_listening = false;
    bool m_startHeldByPause = false;
    std::optional<std::string> m_fallbackName;
};

}  // namespace Quofen
