/*
 * Runs the result scene from the final scores to the next duel. Start shows the local score, then
 * ShowOtherResult settles against the opponent in the room, the stored opponent or nobody, and a
 * routine watches a live opponent who is still playing. isWaitingToShowResult guards this: it is
 * true until a result is settled, so late callbacks do not award points twice. Leaving the room is
 * asynchronous, so the step that follows it waits in onLocalPlayerLeft until OnDisconnected runs
 * it. The ad break is a separate routine beside all this.
 */
#include "pvp/result/BattleResultManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/Port.h"
#include "framework/scenes/SceneID.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/loading/LoadingScreenManager.h"
#include "framework/ui/loading/LoadingScreenType.h"
#include "framework/ui/UISeams.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/game/GameManager.h"
#include "gameplay/songlist/UISongTextureStore.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "pvp/PvPConstant.h"
#include "pvp/battle/BattleManager.h"
#include "pvp/battle/BattleRandom.h"
#include "pvp/bot/BotResultController.h"
#include "pvp/chat/ChatMessage.h"
#include "pvp/chat/UI_PopUp_Chat.h"
#include "pvp/matching/UI_PopUp_Lobby.h"
#include "pvp/result/UIPlayerFinished.h"
#include "pvp/result/UITextLoading.h"
#include "pvp/result/UI_PopUp_FinishFirstBattle.h"

namespace Quofen {

using services::realtime::DisconnectCause;
using services::realtime::PropertyTable;
using services::realtime::RoomPlayer;

namespace {

constexpr const char* LOG_TAG = "[BattleResultManager] ";

float Now() { return engine::Time::time(); }

// Without a profile the mode counts as Amateur.
BattleMode ChosenMode() {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    return profile ? profile->BattleMode() : BattleMode::Amateur;
}

// A missing key and a value that is not a bool both count as false, so a table of unexpected shape
// from another client does no more than a false would.
bool IsTrue(const PropertyTable& props, const char* key) {
    auto it = props.find(key);
    if (it == props.end()) return false;
    auto* value = std::get_if<bool>(&it->second);
    return value && *value;
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void CloseOverlays() {
    if (LoadingScreenManager* overlays = LoadingScreenManager::TryGetInstance()) overlays->Close();
}

void ShowBreakAds() {
    if (LoadingScreenManager* overlays = LoadingScreenManager::TryGetInstance())
        overlays->Show(LoadingScreenType::BreakAds, nullptr, 0, true);
}

std::shared_ptr<PhotonPlayerModel> LocalPlayerModel() {
    auto& network = LauncherManager::Network();
    return std::make_shared<PhotonPlayerModel>(network.LocalPlayer().CustomProperties);
}

}  // namespace

// ---------------------------------------------------------------- scene start

void BattleResultManager::Start() {
    Port<IAdsManager>::Get().ShowBanner();
    // The ad break is a routine of its own, so scores can be settled while it is still waiting.
    StartRoutine(AdBreak());
    TrackingManager::Instance()->LogEvent("online_open_result", "id", std::string(BattleModeName(ChosenMode())));
    // Must be set before ShowOtherResult, which returns at once when nothing is awaited. It also
    // holds back the home and re-duel buttons until a result stands.
    isWaitingToShowResult = true;
    SetBattleSongView();
    BattleManager::IsBattleOnline = false;
    SetActive(m_otherPlayerLoaderAnime.Get(), true);
    if (engine::ui::Text* title = titleResult.Get()) title->gameObject()->SetActive(false);
    if (UITextLoading* loading = textLoading.Get()) {
        loading->gameObject()->SetActive(true);
        loading->SetAnimateText(PvPConstant::RESULT_WAITING);
    }
    // A point in time, not a duration: the watch moves it forward whenever the opponent's score
    // changes.
    updatingTimeOut = Now() + WAITING_TIME_OUT;
    // The battle's own end published the local final score; without a room
    // the stored battle has it.
    std::shared_ptr<PhotonPlayerModel> local;
    if (Network().InRoom()) {
        local = LocalPlayerModel();
    } else {
        const auto stats = PhotonPlayerModel::ListFromJson(engine::Prefs::GetString(PvPConstant::BattleStats, ""));
        // The first stored entry is the local player. With nothing stored an empty model stands
        // in. Either is marked finished below, because ShowFinalResult waits until both cards are.
        local = std::make_shared<PhotonPlayerModel>(stats.empty() ? PhotonPlayerModel{} : stats.front());
        local->IsFinished = true;
    }
    // The local card comes first, since settling reads its score and its finished mark.
    if (UIPlayerFinished* card = uiLocalPlayer.Get()) card->SetUp(local);
    ShowOtherResult();
}

void BattleResultManager::SetBattleSongView() {
    const auto& song = BattleManager::CurrentSongData;
    if (engine::ui::Text* name = txtSongName.Get()) name->SetText(song ? song->Name : std::string());
    engine::ui::Image* cover = imgSongCover.Get();
    Tessiro::UI::UISongTextureStore* covers = m_textureSong.Get();
    // Without a song the name has been cleared above and the cover stays as it is.
    if (!song || !cover || !covers) return;
    GameManager* game = GameManager::TryGetInstance();
    const bool customCover = game && game->RemoteConfigData().GetBool("Song_CustomCover", false);
    if (auto sprite = covers->GetSprite(*song, 0, customCover)) cover->sprite = sprite;
}

void BattleResultManager::OnDestroy() {
    StopWatch();
    // AdBreak removes its listener when the wait ends; this covers a scene destroyed before that.
    // A handle of 0 means that none is registered.
    if (m_shownListener) Port<IAdsManager>::Get().RemoveInterstitialShownListener(m_shownListener);
    m_shownListener = 0;
}

// ---------------------------------------------------------------- settling

std::optional<PhotonPlayerModel> BattleResultManager::FindOtherPlayerModel() {
    const std::string text = engine::Prefs::GetString(PvPConstant::BattleStats, "");
    if (text.empty()) return std::nullopt;
    auto players = PhotonPlayerModel::ListFromJson(text);
    // The second entry is the opponent. A list with fewer than two gives none, which
    // ShowOtherResult takes as a walk-over.
    if (players.size() <= 1) return std::nullopt;
    return players[1];
}

void BattleResultManager::ShowOtherResult() {
    if (!isWaitingToShowResult) return;
    auto& network = Network();
    // An opponent in the room counts first, then the stored battle, then a walk-over. Outside a
    // room the list stays empty without asking for players.
    const auto others = network.InRoom() ? network.PlayerListOthers() : std::vector<RoomPlayer>{};
    if (!others.empty()) {
        if (UIPlayerFinished* card = uiOtherPlayer.Get())
            card->SetUp(std::make_shared<PhotonPlayerModel>(others.front().CustomProperties));
        ShowFinalResult();
        // Still waiting here means that ShowFinalResult found a side unfinished, so the opponent's
        // score has to be watched. The flag keeps repeated calls from starting a second routine.
        if (isWaitingToShowResult && !m_watchRunning) {
            m_watchRunning = true;
            m_watch = StartRoutine(UpdateOtherPlayerScore());
        }
        return;
    }
    if (auto stored = FindOtherPlayerModel()) {
        // The bot's invented final score belongs to a battle against the bot
        // only: a real opponent who left keeps the last score seen of them.
        if (BattleManager::Bot && stored->Name == BattleManager::Bot->NickName) {
            SettleAgainstBot(*stored);
            return;
        }
        // No finish will arrive from an opponent who is not in the room. Without this mark
        // ShowFinalResult would return early and the scene would go on waiting.
        stored->IsFinished = true;
        if (UIPlayerFinished* card = uiOtherPlayer.Get()) card->SetUp(std::make_shared<PhotonPlayerModel>(*stored));
        ShowFinalResult();
        return;
    }
    // No opponent in the room and none stored: the local player wins by default.
    SettleWalkOver();
}

// BattleManager::Bot must be set, as it is dereferenced below; ShowOtherResult has checked it. The
// outcome is delivered through two callbacks: show puts a score on the bot's card, and settle
// closes the result.
void BattleResultManager::SettleAgainstBot(const PhotonPlayerModel& bot) {
    UIPlayerFinished* card = uiOtherPlayer.Get();
    if (!card) return;
    const UIPlayerFinished* local = uiLocalPlayer.Get();
    // For a local score of 100 this gives 110 to 129, so a bot that is not to be beaten ends
    // ahead.
    const int32_t endScore = (local ? local->Score() : 0) + BattleRandom::Range(10, 29);
    // The controller may run the callbacks later, so they hold a Ref and test it rather than trust
    // that the scene still exists.
    engine::Ref<BattleResultManager> self(this);
    auto show = [self](const PhotonPlayerModel& model, bool) {
        if (self && self->uiOtherPlayer) self->uiOtherPlayer->SetUp(std::make_shared<PhotonPlayerModel>(model));
    };
    auto settle = [self] {
        if (self) self->ShowFinalResult();
    };
    // A bot the player beats keeps its last score of the battle; any other
    // counts up to 10 to 29 above the player.
    const bool playerBeatsBot = BattleManager::Bot->IsWonBot;
    if (BotResultController* controller = botResultController.Get()) {
        controller->WaitShowResult(settle, show, bot, endScore, playerBeatsBot);
        return;
    }
    // Without a controller the bot's end state is shown in one step. show has to come before
    // settle, because ShowFinalResult reads the score and the finished mark from the card.
    PhotonPlayerModel final = bot;
    if (!playerBeatsBot) final.Score = endScore;
    final.IsFinished = true;
    show(final, true);
    settle();
}

void BattleResultManager::SettleWalkOver() {
    // Cleared first, so that room callbacks caused by leaving below do not settle the battle
    // again.
    isWaitingToShowResult = false;
    if (engine::ui::Text* title = titleResult.Get()) title->gameObject()->SetActive(true);
    if (UITextLoading* loading = textLoading.Get()) loading->gameObject()->SetActive(false);
    SetActive(m_otherPlayerLoaderAnime.Get(), false);
    // There is no score to compare, so a difference of 1 stands for the win.
    if (UIPlayerFinished* card = uiLocalPlayer.Get()) card->SetWinner(1, PvPConstant::WINNER_POINTS);
    CheckShowFinishFirstBattle(1, PvPConstant::WINNER_POINTS);
    SaveBattleResult(PvPConstant::WINNER_POINTS, true);
    // Drops a step still waiting for the client to leave, so that this departure leads to nothing
    // further.
    onLocalPlayerLeft = nullptr;
    LauncherManager::LeaveRoom();
}

void BattleResultManager::ShowFinalResult() {
    UIPlayerFinished* local = uiLocalPlayer.Get();
    UIPlayerFinished* other = uiOtherPlayer.Get();
    // Callers may try at any time: nothing happens until both cards exist and both players are
    // finished, and nothing once the result is settled.
    if (!isWaitingToShowResult || !local || !other || !local->IsFinished() || !other->IsFinished()) return;
    // Seen from the local side. At 120 against 100, d is 20: the local card gets 20 with the
    // winner's points, the other gets -20 with the loser's. Equal scores give both sides the
    // loser's points.
    const int d = local->Score() - other->Score();
    const int localPoints = d > 0 ? PvPConstant::WINNER_POINTS : PvPConstant::LOSER_POINTS;
    const int otherPoints = d < 0 ? PvPConstant::WINNER_POINTS : PvPConstant::LOSER_POINTS;
    local->SetWinner(d, localPoints);
    other->SetWinner(-d, otherPoints);
    if (engine::ui::Text* title = titleResult.Get()) {
        title->SetText(d < 0 ? LOSE_TITLE : WIN_TITLE);
        title->gameObject()->SetActive(true);
    }
    isWaitingToShowResult = false;
    if (UITextLoading* loading = textLoading.Get()) loading->gameObject()->SetActive(false);
    SetActive(m_otherPlayerLoaderAnime.Get(), false);
    // A settled score needs no more polling.
    StopWatch();
    CheckShowFinishFirstBattle(d, localPoints);
    SaveBattleResult(localPoints, d > 0);
}

void BattleResultManager::SaveBattleResult(int pointTaked, bool isLocalPlayerWon) {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    if (!profile) return;
    // Counted only when there is a profile to submit to.
    ++m_savedResults;
    const BattleMode mode = ChosenMode();
    engine::Log::Info(std::string(LOG_TAG) + "+" + std::to_string(pointTaked) + " battle points" +
                      (isLocalPlayerWon ? " (won)" : ""));
    // Both the new total and the gain are sent: with 500 points and a gain of 30, that is 530 and
    // 30. The last argument says whether the battle was against a bot.
    profile->NakamaSubmitBattlePoint(mode, profile->GetBattlePoint(mode) + pointTaked, pointTaked, isLocalPlayerWon,
                                     BattleManager::Bot.has_value());
}

void BattleResultManager::CheckShowFinishFirstBattle(int indexResult, int pointTaked) {
    if (engine::Prefs::GetInt(QFPlayerPrefsDefine::IS_FINISH_FIRST_BATTLE, 0) != 0) return;
    // Marked before the popup is created, so this runs once for the stored preferences, whether or
    // not the popup can be made.
    engine::Prefs::SetInt(QFPlayerPrefsDefine::IS_FINISH_FIRST_BATTLE, 1);
    UIPopUpManager* popups = UIPopUpManager::Instance();
    finishFirstBattle = popups ? popups->CreatePopUp<UI_PopUp_FinishFirstBattle>(
                                     std::string(FINISH_FIRST_BATTLE_PATH), PopUpAppearType::None, 0.4f, {}, true,
                                     false, false)
                               : nullptr;
    if (UI_PopUp_FinishFirstBattle* popup = finishFirstBattle.Get()) {
        // The popup gets the card's own model when there is one, otherwise an empty one, so it is
        // not handed a null.
        const UIPlayerFinished* local = uiLocalPlayer.Get();
        popup->SetUp(this, local && local->playerModel ? local->playerModel : std::make_shared<PhotonPlayerModel>(),
                     indexResult, pointTaked);
    }
}

// ---------------------------------------------------------------- the opponent's score

engine::Routine BattleResultManager::UpdateOtherPlayerScore() {
    // Waits first, because ShowOtherResult has just put the current score on the card.
    co_await engine::WaitForSeconds(UPDATE_OTHER_SCORE_SECONDS);
    while (true) {
        auto& network = Network();
        const auto others = network.InRoom() ? network.PlayerListOthers() : std::vector<RoomPlayer>{};
        // The opponent has gone or this client has left the room. Settling is then up to whoever
        // handles the departure.
        if (others.empty()) break;
        auto model = std::make_shared<PhotonPlayerModel>(others.front().CustomProperties);
        UIPlayerFinished* card = uiOtherPlayer.Get();
        // A changed score is the sign that the opponent is still playing, so it renews the time
        // limit. An unchanged one lets the limit run on.
        if (card && card->Score() != model->Score) {
            updatingTimeOut = Now() + WAITING_TIME_OUT;
            card->SetUp(model);
        }
        // A finished opponent is settled by the properties handler.
        if (model->IsFinished) break;
        if (Now() > updatingTimeOut) {
            engine::Log::Info(std::string(LOG_TAG) + "the opponent stopped scoring: settled from the stored battle");
            // Once this client is out of the room, ShowOtherResult finds no live opponent and
            // turns to the stored battle.
            LeaveRoom([self = engine::Ref<BattleResultManager>(this)] {
                if (self) self->ShowOtherResult();
            });
            break;
        }
        co_await engine::WaitForSeconds(UPDATE_OTHER_SCORE_SECONDS);
    }
    // Each way out of the loop comes through here, so a later ShowOtherResult can start a new
    // watch.
    m_watchRunning = false;
}

void BattleResultManager::StopWatch() {
    // Makes repeated calls harmless, and keeps StopRoutine from being given a routine that has
    // already ended.
    if (!m_watchRunning) return;
    m_watchRunning = false;
    StopRoutine(m_watch);
}

// ---------------------------------------------------------------- buttons

void BattleResultManager::OnButtonHome() {
    // Going home is refused until the result is settled, so the points of the battle are not
    // skipped.
    if (isWaitingToShowResult) return;
    auto home = [] { Port<ISceneRouter>::Get().LoadSceneDirect(SceneID::MenuHome, nullptr); };
    // A step given to LeaveRoom runs in OnDisconnected. With no room to leave, the scene is loaded
    // directly instead of waiting for that.
    if (!Network().InRoom()) {
        home();
        return;
    }
    LeaveRoom(home);
}

void BattleResultManager::OnButtonRank() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    if (UIPopUpManager* popups = UIPopUpManager::Instance())
        popups->CreatePopUp(std::string(GameDataFilePath::UI_POPUP_BATTLE_RANKING), PopUpAppearType::None, 0.4f, {},
                            true, false, false);
}

void BattleResultManager::OnButtonRematch() {
    engine::Ref<BattleResultManager> self(this);
    // The battle is not settled yet, so the player is asked first. On consent the client leaves,
    // settles and then looks for a new opponent, in that order.
    if (isWaitingToShowResult) {
        if (UIPopUpManager* popups = UIPopUpManager::Instance())
            popups->CreatePopUpPvPNotification(PvPConstant::REMATCH_NOW_TITLE, PvPConstant::REMATCH_NOW_MSG,
                                               PvPConstant::REMATCH_NOW_BUTTON, true, false, nullptr, [self] {
                                                   if (!self) return;
                                                   self->LeaveRoom([self] {
                                                       if (!self) return;
                                                       // Settled before connecting again, while the client
                                                       // is in no room; otherwise a player of the next room
                                                       // could be taken for the opponent of this battle.
                                                       self->ShowOtherResult();
                                                       self->Connect();
                                                   });
                                               });
        return;
    }
    TrackingManager::Instance()->LogEvent("online_rematch", "id", std::string(BattleModeName(ChosenMode())));
    // The old room has to be left before matching starts anew, so Connect waits for the departure.
    if (Network().InRoom()) {
        LeaveRoom([self] {
            if (self) self->Connect();
        });
        return;
    }
    Connect();
}

// Serves both sides of a re-duel. The inviter chooses a song and writes it to the room; the one
// who accepts passes false and takes the song that the room names.
void BattleResultManager::OnButtonReduel(bool isInviter) {
    if (isWaitingToShowResult) return;
    auto& network = Network();
    // With nobody left to duel, the player gets a notice whose button leads to a rematch instead.
    if (!network.InRoom() || network.PlayerListOthers().empty()) {
        isInvitingReduel = false;
        ShowReduelFailed();
        return;
    }
    // Marks a re-duel as pending for the room callbacks: a request from the opponent then counts
    // as agreement, and their departure as a failed re-duel.
    isInvitingReduel = true;
    engine::Ref<BattleResultManager> self(this);
    if (UIPopUpManager* popups = UIPopUpManager::Instance())
        lobby = popups->CreatePopUp<UI_PopUp_Lobby>(std::string(LOBBY_PATH), PopUpAppearType::None, 0.4f, {}, true,
                                                    false, false);
    // The lobby uses this one callback for Exit and for the end of its countdown, so letting the
    // time run out also declines the duel.
    if (UI_PopUp_Lobby* l = lobby.Get())
        l->SetUp([self] {
            if (self) self->DeclineDuel();
        }, PvPConstant::TIME_OUT_DURATION);
    // The ready of the last battle is withdrawn with the request: it stood
    // for the old song, and the next start waits for both on the new one.
    network.SetCustomProperties(network.LocalPlayer().ActorNumber, {{PvPConstant::CustomPlayer_IsReduel, true},
                                                                    {PvPConstant::CustomPlayer_Score, 0},
                                                                    {PvPConstant::CustomPlayer_IsFinished, false}});
    PublishReady(false);
    // Set before the song is chosen, so that a song id that reaches the room later is picked up as
    // well.
    followsRoomSong = true;
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return;
    std::optional<SongDataModel> song;
    if (isInviter) {
        const int32_t songID = game->GetBattleOnlineSongID(ChosenMode());
        // Written to the room so that the opponent can load the same song.
        SetRoomBattleSong(songID);
        song = game->GetSongData(songID);
    } else if (const auto roomSong = RoomBattleSongID()) {
        song = game->GetSongData(*roomSong);
    }
    engine::Log::Info(std::string(LOG_TAG) + (isInviter ? "re-duel asked" : "re-duel accepted") + " on song " +
                      (song ? std::to_string(song->ID) : std::string("none")));
    // With no known song nothing is loaded at this point, and so no ready is published from here.
    if (song) LoadBattleSong(*song);
}

// Used when the player refuses the question, presses Exit or runs out of time. The lobby closes
// only after the client has left; when the question was refused no lobby need be open, which
// CloseLobby allows for.
void BattleResultManager::DeclineDuel() {
    engine::Ref<BattleResultManager> self(this);
    LeaveRoom([self] {
        if (self) self->CloseLobby();
    });
}

void BattleResultManager::CloseLobby() {
    // A lobby that was never opened, is gone or is already inactive is left alone.
    if (UI_PopUp_Lobby* l = lobby.Get())
        if (l->gameObject()->activeSelf()) l->ClosePopUp(false, false);
}

void BattleResultManager::ShowReduelFailed() {
    engine::Ref<BattleResultManager> self(this);
    if (UIPopUpManager* popups = UIPopUpManager::Instance())
        popups->CreatePopUpPvPNotification(PvPConstant::REDUEL_FAIL_TITLE, PvPConstant::REDUEL_FAIL_MSG,
                                           PvPConstant::REDUEL_FAIL_BUTTON, true, false, nullptr, [self] {
                                               // The notice's button goes on to a rematch, which
                                               // looks for a new opponent.
                                               if (self) self->OnButtonRematch();
                                           });
}

void BattleResultManager::OnButtonChat() {
    UISeams::CallPlayButtonSound();
    UIPopUpManager* popups = UIPopUpManager::Instance();
    if (!popups) return;
    if (UI_PopUp_Chat* chat = popups->CreatePopUp<UI_PopUp_Chat>(std::string(UI_PopUp_Chat::PATH), PopUpAppearType::None,
                                                                 0.4f, {}, true, false, false))
        chat->SetUp(this);
}

void BattleResultManager::SendMessage(int msgType, int msgIndex) {
    // The player's own message appears at once, whether or not anyone is left to receive it.
    if (UIPlayerFinished* local = uiLocalPlayer.Get())
        if (UITextBox* box = local->TextBox()) box->ShowMessage(msgType, msgIndex);
    auto& network = Network();
    if (!network.InRoom() || network.PlayerListOthers().empty()) return;
    // Sent to the others only, since the local text box has already shown it; an echo would show
    // it twice.
    network.RaiseEvent(PvPConstant::EventCode_SendMessage, ChatMessage{msgType, msgIndex}.ToPayload(),
                       {services::realtime::ReceiverGroup::Others}, {true});
}

void BattleResultManager::OnEventCustom(int eventCode, const services::realtime::EventPayload& payload) {
    // The base class sees the event first; after that only chat messages matter here.
    LauncherManager::OnEventCustom(eventCode, payload);
    if (eventCode != PvPConstant::EventCode_SendMessage) return;
    const auto message = ChatMessage::FromPayload(payload);
    // The payload comes from another client, so one that does not parse is dropped rather than
    // shown.
    if (!message) {
        engine::Log::Warning(std::string(LOG_TAG) + "dropped a chat message of the wrong shape");
        return;
    }
    if (UIPlayerFinished* other = uiOtherPlayer.Get())
        if (UITextBox* box = other->TextBox()) box->ShowMessage(message->type, message->index);
}

void BattleResultManager::LeaveRoom(std::function<void()> leftAction) {
    // Stored before leaving, so the step is in place when the disconnect arrives. There is one
    // slot: a new call replaces a step that is still waiting, and an empty one clears it.
    onLocalPlayerLeft = std::move(leftAction);
    LauncherManager::LeaveRoom();
}

// ---------------------------------------------------------------- room callbacks

void BattleResultManager::OnDisconnected(DisconnectCause cause) {
    LauncherManager::OnDisconnected(cause);
    // The slot is emptied before the step runs, so the step runs once, and if it calls LeaveRoom
    // itself the new step is kept.
    if (auto action = std::exchange(onLocalPlayerLeft, nullptr)) action();
}

void BattleResultManager::OnPlayerLeftRoom(const RoomPlayer&) {
    // Three cases: a battle still open is settled from what is stored, a pending re-duel has
    // failed, and otherwise nothing follows. In all of them this client then leaves too.
    if (isWaitingToShowResult) {
        ShowOtherResult();
        onLocalPlayerLeft = nullptr;
    } else if (isInvitingReduel) {
        engine::Ref<BattleResultManager> self(this);
        // The notice waits until this client is out as well, so that a rematch started from it
        // does not have to leave the old room first.
        onLocalPlayerLeft = [self] {
            if (!self) return;
            self->isInvitingReduel = false;
            self->CloseLobby();
            self->ShowReduelFailed();
        };
    } else {
        onLocalPlayerLeft = nullptr;
    }
    LauncherManager::LeaveRoom();
}

void BattleResultManager::OnPlayerPropertiesUpdate(const RoomPlayer& target, const PropertyTable& changedProps) {
    const bool isLocal = target.ActorNumber == Network().LocalPlayer().ActorNumber;
    // Noted before any of the returns below, so a ready that arrives while a result is awaited, or
    // together with a re-duel request, is not lost.
    NoteReadiness(target, changedProps);
    if (isWaitingToShowResult) {
        // Only the opponent's finish matters while waiting. Other changes, a re-duel request among
        // them, go no further until the result is settled.
        if (!isLocal && IsTrue(changedProps, PvPConstant::CustomPlayer_IsFinished)) ShowOtherResult();
        return;
    }
    if (changedProps.count(PvPConstant::CustomPlayer_IsReduel)) {
        // The echo of this client's own request and the withdrawal of the opponent's need no
        // answer.
        if (isLocal || !IsTrue(changedProps, PvPConstant::CustomPlayer_IsReduel)) return;
        if (isInvitingReduel) {
            // Both have asked.
            isInvitingReduel = false;
            return;
        }
        // The opponent asked first, so the player decides: refusing leaves the room, agreeing
        // joins as the invited side.
        engine::Ref<BattleResultManager> self(this);
        if (UIPopUpManager* popups = UIPopUpManager::Instance())
            popups->CreatePopUpPvPNotification(PvPConstant::REDUEL_CONFIRM_TITLE, PvPConstant::REDUEL_CONFIRM_MSG,
                                               PvPConstant::REDUEL_CONFIRM_BUTTON, false, true,
                                               [self] {
                                                   if (self) self->DeclineDuel();
                                               },
                                               [self] {
                                                   if (self) self->OnButtonReduel(false);
                                               });
        return;
    }
    // Only a ready being given can complete the pair, so a withdrawn one does not prompt the
    // check.
    if (IsTrue(changedProps, PvPConstant::CustomPlayer_IsReady)) CheckStartBattle();
}

void BattleResultManager::OnApplicationPause(bool paused) {
    LauncherManager::OnApplicationPause(paused);
    // Runs on pausing and on resuming alike. The watch is stopped before ShowOtherResult, which
    // starts a new one if a live opponent is still unfinished.
    StopWatch();
    // Settles nothing a second time: a settled result ignores the call.
    ShowOtherResult();
    if (BotResultController* bot = botResultController.Get()) bot->ForceFinishShowResult();
}

// ---------------------------------------------------------------- ad break

engine::Routine BattleResultManager::AdBreak() {
    IAdsManager& ads = Port<IAdsManager>::Get();
    // This battle is counted whether or not an ad follows.
    ads.SetCountGamePlayAds(ads.CountGamePlayAds() + 1);
    if (ads.IsEnoughTimeShowInterstitial()) {
        if (ads.IsInterstitialAdsLoaded()) {
            ShowBreakAds();
            co_await engine::WaitForSeconds(BREAK_ADS_WAIT);
        }
        engine::Ref<BattleResultManager> self(this);
        // Listener and flag are set before the ad is requested, so a notice that comes during the
        // request is not missed.
        m_shownListener = ads.AddInterstitialShownListener([self] {
            if (self) self->OnInterstitialShown();
        });
        m_isWaitInterstitialAds = true;
        m_wasShowAds = ads.ShowInterstitialAds(PLACEMENT_ONLINE, false);
        // Without an ad no notice will come, so the flag is cleared here; otherwise the loop below
        // would wait for ever.
        if (!m_wasShowAds) {
            m_isWaitInterstitialAds = false;
            CloseOverlays();
        }
        while (m_isWaitInterstitialAds) co_await engine::NextFrame{};
        if (m_shownListener) ads.RemoveInterstitialShownListener(m_shownListener);
        m_shownListener = 0;
    }
    ProfileManager* profile = ProfileManager::TryGetInstance();
    GameManager* game = GameManager::TryGetInstance();
    // Either the ads manager or the profile can say that ads are removed.
    const bool removeAds = ads.IsRemoveAds() || (profile && profile->IsRemoveAds());
    const bool nativeOn = game && game->RemoteConfigData().GetBool("Ads_NativeEnable", false);
    // The native ad is a substitute, tried only when no interstitial was shown in this break.
    if (!m_wasShowAds && !removeAds && nativeOn && ads.IsNativeAdsLoaded()) {
        ShowBreakAds();
        co_await engine::WaitForSeconds(NATIVE_BREAK_WAIT);
        CloseOverlays();
        m_wasShowAds = true;
        // Set before the ad is shown, for the same reason as with the interstitial: the callback
        // clears it, and a later assignment would undo that.
        m_isWaitInterstitialAds = true;
        engine::Ref<BattleResultManager> self(this);
        ads.ShowNativeAds([self] {
            if (self) self->OnInterstitialShown();
        }, true);
        while (m_isWaitInterstitialAds) co_await engine::NextFrame{};
    }
    // The music is asked for only after both ad attempts are over, so it does not start during
    // one.
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->ListenLastSong(true);
    m_adBreakDone = true;
}

// Called for either kind of ad. It only clears the flag, and AdBreak goes on when it next checks
// it.
void BattleResultManager::OnInterstitialShown() {
    CloseOverlays();
    m_isWaitInterstitialAds = false;
}

}  // namespace Quofen
