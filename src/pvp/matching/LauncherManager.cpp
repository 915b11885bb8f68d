/*
 * Takes a player from the request for a match to the start of the battle song. Connect publishes
 * the player's card, opens the lobby and goes for a room; entering one loads the song the room
 * names, and the end of that load publishes this client as ready. The master starts once the
 * players are ready on the room's song, and an event makes the other client start too. If the
 * lobby times out inside a room, a bot takes the opponent's place. The chosen song and the bot
 * live in BattleManager's statics, which these steps share.
 */
#include "pvp/matching/LauncherManager.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFEventID.h"
#include "framework/platform/PlatformBridge.h"
#include "framework/scenes/QFSceneManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/game/GameManager.h"
#include "framework/ports/IHomeScreen.h"
#include "framework/ports/Port.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/PvPConstant.h"
#include "pvp/battle/BattleManager.h"
#include "pvp/matching/UI_PopUp_Lobby.h"

namespace Quofen {

using services::realtime::DisconnectCause;
using services::realtime::PropertyTable;
using services::realtime::RoomPlayer;

namespace {

constexpr const char* LOG_TAG = "[LauncherManager] ";

// The room name, the points and the room's song all follow this mode. Without a profile it falls
// back to Amateur.
BattleMode ChosenMode() {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    return profile ? profile->BattleMode() : BattleMode::Amateur;
}

std::string ModeName() { return std::string(BattleModeName(ChosenMode())); }

// A missing key or a value that is not a bool counts as false, so this can be used on tables that
// hold only the changed properties.
bool IsTrue(const PropertyTable& props, const char* key) {
    auto it = props.find(key);
    if (it == props.end()) return false;
    auto* value = std::get_if<bool>(&it->second);
    return value && *value;
}

}  // namespace

services::realtime::IRoomClient& LauncherManager::Network() { return Port<services::realtime::IRoomClient>::Get(); }

// ---------------------------------------------------------------- identity

std::string LauncherManager::nickName() {
    // The first name that is not empty wins, so the display name goes before the username.
    for (const char* key : {"nakama.display_name", "nakama.username"}) {
        std::string name = engine::Prefs::GetString(key, "");
        if (!name.empty()) return name;
    }
    // Drawn once per component, so the name set on the service, the one in
    // the player's card and the lobby's agree.
    if (!m_fallbackName) {
        std::mt19937 random{std::random_device{}()};
        m_fallbackName = "Player " + std::to_string(std::uniform_int_distribution<int>(1, 9)(random));
    }
    return *m_fallbackName;
}

int32_t LauncherManager::totalPoint() const {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    return profile ? profile->GetBattlePoint(ChosenMode()) : 0;
}

std::string LauncherManager::roomName() const { return ModeName(); }

services::realtime::RoomOptions LauncherManager::roomOptions() const {
    services::realtime::RoomOptions options;
    options.MaxPlayers = PvPConstant::MAX_PLAYERS;
    options.IsVisible = true;
    options.IsOpen = true;
    options.CleanupCacheOnLeave = false;
    GameManager* game = GameManager::TryGetInstance();
    // The song picked by the client that creates the room becomes the room's song, and those who
    // join load it from this property.
    options.CustomRoomProperties[PvPConstant::CustomRoom_BattleSongID] =
        game ? game->GetBattleOnlineSongID(ChosenMode()) : 0;
    return options;
}

PropertyTable LauncherManager::InitCustomProperties(const std::string& name, int32_t totalPoint) {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    // Ready, score, finished and re-duel go back to their starting values, so nothing of an
    // earlier battle stays in the card. The ready song id needs no reset, as it is read only
    // together with a true ready flag.
    return {
        {PvPConstant::CustomPlayer_Name, name},
        {PvPConstant::CustomPlayer_AvatarID, profile ? profile->AvatarID() : 0},
        {PvPConstant::CustomPlayer_FrameID, profile ? profile->FrameID() : 0},
        {PvPConstant::CustomPlayer_TotalPoint, totalPoint},
        {PvPConstant::CustomPlayer_IsReady, false},
        {PvPConstant::CustomPlayer_Score, 0},
        {PvPConstant::CustomPlayer_IsFinished, false},
        {PvPConstant::CustomPlayer_IsReduel, false},
    };
}

// ---------------------------------------------------------------- matching

void LauncherManager::Connect() {
    IsMatchingFailed = false;
    // Replaces the scene noted in OnEnable. A matching begun in another scene, such as a rematch,
    // therefore goes to the home screen when it disconnects.
    sceneBackUp = SceneID::MenuHome;
    if (!PlatformBridge::IsNetworkReachable()) {
        if (UIPopUpManager* popups = UIPopUpManager::Instance())
            popups->CreatePopUpPvPNotification(PvPConstant::NO_INTERNET_TITLE, PvPConstant::NO_INTERNET_MSG,
                                               PvPConstant::NO_INTERNET_BUTTON, false, false, nullptr, nullptr);
        return;
    }
    auto& network = Network();
    const std::string name = nickName();
    // Name and card are set before a room is asked for, so that they are in place when the other
    // player reads them.
    network.SetNickName(name);
    network.SetCustomProperties(network.LocalPlayer().ActorNumber, InitCustomProperties(name, totalPoint()));
    // Drops the bot of an earlier match; only a time-out in a room sets one again.
    BattleManager::Bot.reset();
    QuickSetupLocalPlayer();
    // With a connection already open a random room is tried at once, and OnJoinRandomFailed is the
    // fallback. Otherwise this only starts connecting, and OnConnectedToMaster goes on from there.
    if (network.IsConnected()) network.JoinRandomRoom();
    else if (!network.ConnectUsingSettings())
        engine::Log::Warning(std::string(LOG_TAG) + "no room service to connect to");
}

void LauncherManager::QuickSetupLocalPlayer() {
    UIPopUpManager* popups = UIPopUpManager::Instance();
    if (!popups) return;
    lobby = popups->CreatePopUp<UI_PopUp_Lobby>(std::string(LOBBY_PATH), PopUpAppearType::None, 0.4f, {}, true,
                                                false, false);
    // The popup may call back after this component is gone, so the callback holds a Ref and tests
    // it.
    if (UI_PopUp_Lobby* l = lobby.Get())
        l->SetUp(this, nickName(), totalPoint(), [self = engine::Ref<LauncherManager>(this)] {
            if (self) self->OnExitRoom();
        }, PvPConstant::TIME_OUT_DURATION);
}

void LauncherManager::OnExitRoom() {
    TrackingManager::Instance()->LogEvent("online_find_failed", std::vector<std::string>{"id", ModeName(), "reason", "user_cancel"});
    LeaveRoom();
}

void LauncherManager::LeaveRoom() {
    // Once a battle is starting, a late cancel or time-out must not take its room away.
    if (isStartingBattle) return;
    auto& network = Network();
    // Inside a room the disconnection comes as a second step, from OnLeftRoom; outside one there
    // is nothing to leave, so it is done directly.
    if (network.InRoom()) network.LeaveRoom();
    else network.Disconnect();
}

void LauncherManager::OnMatchingTimeOut() {
    // Being in a room means the service works and only an opponent is missing, so a bot steps in.
    // The failure count still goes up, for example from 2 to 3, until LogMatchFound sets it back
    // to 0.
    if (Network().InRoom()) {
        if (ProfileManager* profile = ProfileManager::TryGetInstance())
            profile->SetCountMatchingFailed(profile->CountMatchingFailed() + 1);
        PlayWithBot();
        return;
    }
    IsMatchingFailed = true;
    LeaveRoom();
    ShowMatchingFailed("server_cant_join");
}

void LauncherManager::ShowMatchingFailed(const std::string& failReason) {
    // Neither the event nor the popup is wanted once the player has moved to a scene other than
    // the one matching returns to.
    if (QFSceneManager::Instance()->CurrentScene() != sceneBackUp) return;
    TrackingManager::Instance()->LogEvent("online_find_failed", std::vector<std::string>{"id", ModeName(), "reason", failReason});
    if (UIPopUpManager* popups = UIPopUpManager::Instance())
        popups->CreatePopUpPvPNotification(PvPConstant::MATCHING_FAIL_TITLE, PvPConstant::MATCHING_FAIL_MSG,
                                           PvPConstant::MATCHING_FAIL_BUTTON, true, false, nullptr,
                                           [self = engine::Ref<LauncherManager>(this)] {
                                               if (self) self->Connect();
                                           });
}

void LauncherManager::PlayWithBot() {
    // The bot must exist before StartBattle, which may launch the song straight away.
    BattleManager::Bot.emplace();
    TrackingManager::Instance()->LogEvent("online_find_bot");
    StartBattle();
}

// ---------------------------------------------------------------- starting

void LauncherManager::StartBattle() {
    auto& network = Network();
    // Unlike CheckStartBattle, this asks for no second player and no ready flags, which is what
    // lets a bot battle begin with one player in the room.
    if (!BattleManager::CurrentSongData || !network.IsMasterClient()) return;
    // Closing and hiding the room before the launch keeps newcomers out of a battle that is
    // already starting.
    network.SetRoomIsOpen(false);
    network.SetRoomIsVisible(false);
    LoadLevel();
}

void LauncherManager::CheckStartBattle() {
    auto& network = Network();
    // Only the master decides, so two clients do not both judge the moment to start. During a
    // pause the check is left to ResumeAfterPause.
    if (!network.IsMasterClient() || isPause) return;
    const auto players = network.PlayerList();
    if (players.size() <= 1) return;
    // A song id this client wrote is not the room's until it comes back.
    if (m_roomSongInFlight) return;
    const auto roomSong = RoomBattleSongID();
    for (const RoomPlayer& p : players) {
        // A player without the key does not hold the start back.
        if (!p.CustomProperties.count(PvPConstant::CustomPlayer_IsReady)) continue;
        auto ready = m_readySongs.find(p.ActorNumber);
        if (ready == m_readySongs.end()) return;
        // With room song 12, a player ready on 12 passes and one ready on 7 holds the start back.
        // A ready that named no song passes for whichever song the room has, but a named one needs
        // a room song to compare with.
        if (ready->second != NO_SONG_NAMED && (!roomSong || ready->second != *roomSong)) return;
    }
    network.SetRoomIsOpen(false);
    network.SetRoomIsVisible(false);
    LoadLevel();
}

// Reached both from the master's own decision and from the start event. The client that receives
// the event raises it again from here, and the isStartingBattle guard makes that repeat harmless
// for a client already starting.
void LauncherManager::LoadLevel() {
    if (isStartingBattle || isPause) return;
    if (!BattleManager::CurrentSongData) {
        engine::Log::Warning(std::string(LOG_TAG) + "no battle song to start");
        return;
    }
    // Both players start on the room's song: a re-duel may have replaced
    // it after this client loaded the one before.
    if (Network().InRoom())
        if (const auto roomSong = RoomBattleSongID(); roomSong && *roomSong != BattleManager::CurrentSongData->ID)
            if (GameManager* game = GameManager::TryGetInstance())
                if (auto song = game->GetSongData(*roomSong)) BattleManager::CurrentSongData = *song;
    // Set before the event goes out, so that a repeated call finds the start under way. From here
    // on LeaveRoom and changes of the room's song are ignored as well.
    isStartingBattle = true;
    BattleManager::IsBattleOnline = true;
    engine::Log::Info(std::string(LOG_TAG) + "battle starts on song " + std::to_string(BattleManager::CurrentSongData->ID));
    Network().RaiseEvent(PvPConstant::EventCode_LoadLevel, {}, {}, {});
    if (GameManager* game = GameManager::TryGetInstance()) game->PlayOnlineSong(*BattleManager::CurrentSongData);
}

// ---------------------------------------------------------------- service callbacks

void LauncherManager::OnConnectedToMaster() {
    auto& network = Network();
    engine::Log::Info(std::string(LOG_TAG) + "connected to the room service");
    // Clients with the same mode ask for the same room name: the first opens the room with its own
    // song, the next joins it.
    if (!network.InRoom()) network.JoinOrCreateRoom(roomName(), roomOptions());
}

void LauncherManager::OnJoinRandomFailed(const std::string&) { Network().CreateRoom(roomName(), roomOptions()); }

// The table may be a player's full card or only a change. Without the ready key it says nothing
// about readiness and the stored entry stays, so a score update does not undo a ready.
void LauncherManager::NoteReadiness(const RoomPlayer& player, const PropertyTable& props) {
    auto it = props.find(PvPConstant::CustomPlayer_IsReady);
    if (it == props.end()) return;
    // This client's own ready is known when it is published, not when it comes back.
    if (player.ActorNumber == Network().LocalPlayer().ActorNumber) return;
    if (!IsTrue(props, PvPConstant::CustomPlayer_IsReady)) {
        m_readySongs.erase(player.ActorNumber);
        return;
    }
    // Stays in place when the player names no song or the id is not an int32; CheckStartBattle
    // then accepts the ready for the room's current song.
    int32_t song = NO_SONG_NAMED;
    if (auto named = props.find(PvPConstant::CustomPlayer_ReadySongID); named != props.end())
        if (auto* id = std::get_if<int32_t>(&named->second)) song = *id;
    m_readySongs[player.ActorNumber] = song;
}

void LauncherManager::PublishReady(bool ready) {
    auto& network = Network();
    const int self = network.LocalPlayer().ActorNumber;
    if (ready && BattleManager::CurrentSongData) {
        // Written here because NoteReadiness skips this client's own properties.
        m_readySongs[self] = BattleManager::CurrentSongData->ID;
        // Flag and song id travel in one table, so the receiver's NoteReadiness reads them
        // together and never pairs the ready with an older song.
        network.SetCustomProperties(self, {{PvPConstant::CustomPlayer_IsReady, true},
                                           {PvPConstant::CustomPlayer_ReadySongID, BattleManager::CurrentSongData->ID}});
        return;
    }
    // Also reached when ready is asked for with no current song, which is then published as not
    // ready.
    m_readySongs.erase(self);
    network.SetCustomProperties(self, {{PvPConstant::CustomPlayer_IsReady, false}});
}

void LauncherManager::SetRoomBattleSong(int32_t songID) {
    // Remembered only if the service took the request. Until the room shows this id,
    // CheckStartBattle holds the start, since it would compare the ready songs with the old one.
    if (Network().SetRoomCustomProperties({{PvPConstant::CustomRoom_BattleSongID, songID}})) m_roomSongInFlight = songID;
}

// Gives nothing outside a room, without the key or when the value is not an int32. Callers treat
// all three as no known song.
std::optional<int32_t> LauncherManager::RoomBattleSongID() {
    auto room = Network().CurrentRoom();
    if (!room) return std::nullopt;
    auto it = room->CustomProperties.find(PvPConstant::CustomRoom_BattleSongID);
    if (it == room->CustomProperties.end()) return std::nullopt;
    if (auto* id = std::get_if<int32_t>(&it->second)) return *id;
    return std::nullopt;
}

void LauncherManager::OnJoinedRoom() {
    // Song, ready entries and pending song change belong to the room before; the ready map is
    // keyed by that room's actor numbers.
    BattleManager::CurrentSongData.reset();
    m_readySongs.clear();
    m_roomSongInFlight.reset();
    // Players already in the room are read from their full cards here; those who come later are
    // noted in OnPlayerEnteredRoom.
    for (const RoomPlayer& p : Network().PlayerListOthers()) NoteReadiness(p, p.CustomProperties);
    engine::Log::Info(std::string(LOG_TAG) + "in room " + roomName() + (Network().IsMasterClient() ? " as master" : ""));
    // On failure the room has already been left and the player told, so there is nothing more to
    // do here.
    if (!LoadRoomBattleSong()) return;
    // Later song changes are followed only from here on, after the first load has begun.
    followsRoomSong = true;
    // The client that joins second reports the match here, the one that was waiting does so in
    // OnPlayerEnteredRoom.
    if (!Network().PlayerListOthers().empty()) LogMatchFound();
}

bool LauncherManager::LoadRoomBattleSong() {
    const auto songID = RoomBattleSongID();
    GameManager* game = GameManager::TryGetInstance();
    // Empty if the room names no song, there is no game manager or the id is unknown; each ends in
    // the failure branch.
    auto song = songID && game ? game->GetSongData(*songID) : std::nullopt;
    if (!song) {
        // A room without a song this client knows cannot be played here.
        engine::Log::Warning(std::string(LOG_TAG) + "the room names no playable battle song");
        LeaveRoom();
        ShowMatchingFailed("download_song");
        return false;
    }
    LoadBattleSong(*song);
    return true;
}

void LauncherManager::LoadBattleSong(const SongDataModel& song) {
    // Marks the coming load event as one that matching waits for. It is set before LoadSong so
    // that an event raised during that call still counts.
    isLoadingBattleSong = true;
    BattleManager::CurrentSongData = song;
    if (SoundManager* sound = SoundManager::Instance()) sound->LoadSong(song);
}

void LauncherManager::OnRoomPropertiesUpdate(const PropertyTable& changedProps) {
    if (!changedProps.count(PvPConstant::CustomRoom_BattleSongID)) return;
    const auto songID = RoomBattleSongID();
    // If this client asked for 12, an update that shows 7 leaves the request pending; only 12
    // clears it.
    if (m_roomSongInFlight && songID == m_roomSongInFlight) m_roomSongInFlight.reset();
    if (!followsRoomSong || isStartingBattle) return;
    // The loaded song is already the room's, so the ready given for it still stands.
    if (songID && BattleManager::CurrentSongData && BattleManager::CurrentSongData->ID == *songID) return;
    // The room plays another song now: the ready this client gave was for
    // the old one.
    PublishReady(false);
    if (songID) engine::Log::Info(std::string(LOG_TAG) + "the room's battle song is now " + std::to_string(*songID));
    // When the new load ends, OnLoadSongSuccess publishes ready again, now for the new song. A
    // song unknown here makes the client leave the room.
    LoadRoomBattleSong();
}

void LauncherManager::LogMatchFound() {
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) profile->SetCountMatchingFailed(0);
    TrackingManager::Instance()->LogEvent("online_find_success", "id", ModeName());
}

void LauncherManager::OnRequestRefused(const std::string& request, const std::string& reason) {
    engine::Log::Warning(std::string(LOG_TAG) + "the room service refused " + request + ": " + reason);
}

void LauncherManager::OnJoinRoomFailed(const std::string& reason) {
    engine::Log::Info(std::string(LOG_TAG) + "no room joined: " + reason);
}

void LauncherManager::OnCreateRoomFailed(const std::string& reason) {
    engine::Log::Info(std::string(LOG_TAG) + "no room created: " + reason);
}

void LauncherManager::OnPlayerEnteredRoom(const RoomPlayer& player) {
    NoteReadiness(player, player.CustomProperties);
    LogMatchFound();
}

void LauncherManager::OnPlayerLeftRoom(const RoomPlayer&) {}

// Second half of LeaveRoom; the lobby is then closed in OnDisconnected.
void LauncherManager::OnLeftRoom() { Network().Disconnect(); }

void LauncherManager::OnDisconnected(DisconnectCause cause) {
    engine::Log::Info(std::string(LOG_TAG) + "disconnected: " + services::realtime::ToString(cause));
    QFSceneManager* scenes = QFSceneManager::Instance();
    if (sceneBackUp != scenes->CurrentScene()) {
        // A matching begun here for the home screen (a rematch) ends as it
        // would there: a disconnection the client did not ask for is the
        // lobby's time-out, which marks the failure for the battle page.
        if (UI_PopUp_Lobby* l = lobby.Get()) l->Hide(cause);
        // The battle tab is requested before the load, so that the home screen can open on it.
        Port<IHomeScreen>::Get().OpenOnBattleTab();
        scenes->LoadScene(sceneBackUp, nullptr, false);
        return;
    }
    if (UI_PopUp_Lobby* l = lobby.Get()) l->Hide(cause);
}

void LauncherManager::OnPlayerPropertiesUpdate(const RoomPlayer& target, const PropertyTable& changedProps) {
    // Must come before the check, which reads the map this fills.
    NoteReadiness(target, changedProps);
    // Also runs for this client's own ready when it comes back. That matters for a master who
    // finishes loading last, as no other player's update follows.
    if (IsTrue(changedProps, PvPConstant::CustomPlayer_IsReady)) CheckStartBattle();
}

void LauncherManager::OnEvent(int eventCode, const services::realtime::EventPayload& payload, int) {
    OnEventCustom(eventCode, payload);
}

void LauncherManager::OnEventCustom(int eventCode, const services::realtime::EventPayload&) {
    if (eventCode != PvPConstant::EventCode_LoadLevel) return;
    // A start that arrives while paused is kept for the resume.
    if (isPause) {
        engine::Log::Info(std::string(LOG_TAG) + "the start waits for the end of the pause");
        m_startHeldByPause = true;
    } else {
        LoadLevel();
    }
}

// ---------------------------------------------------------------- song load, pause, lifecycle

void LauncherManager::OnLoadSongSuccess() {
    auto& network = Network();
    // Load events come over the shared bus, so one that matching did not ask for, or that arrives
    // after the room was left, is dropped.
    if (!isLoadingBattleSong || !network.InRoom() || !BattleManager::CurrentSongData) return;
    // The end of a load this client has since replaced is not a ready.
    SoundManager* sound = SoundManager::TryGetInstance();
    // If song 7 was replaced by 12 while loading, the end of 7 stops here with isLoadingBattleSong
    // still set, and the end of 12 publishes the ready.
    if (sound && sound->CurrentSongLoaded() != BattleManager::CurrentSongData->ID) return;
    isLoadingBattleSong = false;
    PublishReady(true);
}

void LauncherManager::OnLoadSongFailed() {
    if (!isLoadingBattleSong || !Network().InRoom()) return;
    // Cleared first, so that a second failure event does not leave the room and show the popup
    // again.
    isLoadingBattleSong = false;
    LeaveRoom();
    ShowMatchingFailed("download_song");
}

void LauncherManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Outside a room there is no start to hold back, so the flag stays as it is.
        if (Network().InRoom()) isPause = true;
        return;
    }
    // A pause that began in the room ends even if the room is gone meanwhile.
    if (Network().InRoom() || isPause) StartRoutine(ResumeAfterPause());
}

engine::Routine LauncherManager::ResumeAfterPause() {
    // The pause flag stays set during this wait, so a start event that arrives now is also kept
    // for the lines below.
    co_await engine::WaitForSeconds(RESUME_WAIT);
    // Must be cleared first, because LoadLevel and CheckStartBattle both return while it is set.
    isPause = false;
    if (m_startHeldByPause) {
        m_startHeldByPause = false;
        LoadLevel();
    }
    // Makes up for ready updates that were passed over during the pause. If the held start has
    // just gone through, LoadLevel ignores this second attempt.
    CheckStartBattle();
}

void LauncherManager::OnEnable() {
    // Keeps a valid scene to compare with even before Connect sets its own.
    sceneBackUp = QFSceneManager::Instance()->CurrentScene();
    Network().AddCallbackTarget(this);
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(QFEventID::LoadSongSuccess, this, &LauncherManager::OnLoadSongSuccess);
    bus->RegisterListener(QFEventID::LoadSongFailed, this, &LauncherManager::OnLoadSongFailed);
    m_listening = true;
}

void LauncherManager::OnDisable() {
    Network().RemoveCallbackTarget(this);
    // Bus listeners are removed only if OnEnable added them.
    if (!m_listening) return;
    m_listening = false;
    // The bus may already be gone at this point, and then there is nothing to unregister from.
    if (EventDispatcher* bus = EventDispatcher::TryGetInstance()) {
        bus->RemoveListener(QFEventID::LoadSongSuccess, this, &LauncherManager::OnLoadSongSuccess);
        bus->RemoveListener(QFEventID::LoadSongFailed, this, &LauncherManager::OnLoadSongFailed);
    }
}

}  // namespace Quofen
