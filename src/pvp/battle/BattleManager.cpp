/*
 * Runs one online battle from the intro to the result scene. Start puts the local player's model
 * first and the opponent's second, taken from a room peer or else from a bot, and the later
 * methods rely on that order. During play DisplayScore shows the local score and publishes it at
 * intervals, while the room's callbacks bring in the opponent's. In a room the end takes two
 * steps: FinshBattleOnline publishes the finish, and the echo of that update opens the result
 * scene.
 */
#include "pvp/battle/BattleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/Port.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "pvp/PvPConstant.h"
#include "pvp/bot/AdaptiveBot.h"
#include "pvp/battle/UIPlayerScore.h"
#include "pvp/battle/UI_PopUp_AlreadyWon.h"
#include "pvp/battle/UI_PopUp_MatchingFake.h"
#include "pvp/matching/LauncherManager.h"

namespace Quofen {

using services::realtime::PropertyTable;
using services::realtime::RoomPlayer;

namespace {

constexpr const char* LOG_TAG = "[BattleManager] ";

services::realtime::IRoomClient& Network() { return LauncherManager::Network(); }

float Now() { return engine::Time::time(); }

// Falls back to Amateur when there is no profile, so the analytics event still carries a mode.
std::string ModeName() {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    return std::string(BattleModeName(profile ? profile->BattleMode() : BattleMode::Amateur));
}

// A peer may send any type under a key: a value of another type is absent.
template <class T>
std::optional<T> Typed(const PropertyTable& props, const char* key) {
    auto it = props.find(key);
    if (it == props.end()) return std::nullopt;
    if (auto* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

}  // namespace

// These values are static and outlive the scene, so a battle's leftovers have to be cleared
// explicitly. Instance is not among them; OnDestroy handles it.
void BattleManager::ResetStatics() {
    IsBattleOnline = false;
    CurrentSongData.reset();
    CooldownTime = 0;
    Bot.reset();
}

PhotonPlayerModel* BattleManager::LocalModel() const {
    return allPlayerModels.empty() ? nullptr : allPlayerModels[0].get();
}

// Null when Start found neither a peer nor a bot, so callers must check.
PhotonPlayerModel* BattleManager::OpponentModel() const {
    return allPlayerModels.size() < 2 ? nullptr : allPlayerModels[1].get();
}

// ---------------------------------------------------------------- lifecycle

void BattleManager::Awake() {
    Instance = this;
    SetCurrent(this);
}

void BattleManager::OnDestroy() {
    // Cleared only if it still points here, since the Awake of a newer manager may already have
    // replaced it.
    if (Instance == this) Instance = nullptr;
    ClearCurrent(this);
}

// Room callbacks arrive between this call and its counterpart in OnDisable.
void BattleManager::OnEnable() { Network().AddCallbackTarget(this); }

void BattleManager::OnDisable() { Network().RemoveCallbackTarget(this); }

void BattleManager::SetGamePlayController(Brevani::BrevaniGamePlay* controller) { gamePlay = controller; }

void BattleManager::Start() {
    auto& network = Network();
    if (!network.IsConnected()) {
        engine::Log::Warning(std::string(LOG_TAG) + "no room service: back home");
        GotoMenuHome();
        return;
    }
    TrackingManager::Instance()->LogEvent("online_open_game", "id", ModeName());
    allPlayerModels.clear();
    auto local = std::make_shared<PhotonPlayerModel>(network.LocalPlayer().CustomProperties);
    allPlayerModels.push_back(local);
    if (UIPlayerScore* card = localPlayerScore.Get()) card->SetUp(local);
    std::shared_ptr<PhotonPlayerModel> other;
    const auto others = network.PlayerListOthers();
    // A real peer takes precedence; the bot steps in when the room holds nobody else.
    if (!others.empty()) {
        other = std::make_shared<PhotonPlayerModel>(others.front().CustomProperties);
    } else if (Bot) {
        isPlayingWithBot = true;
        // Whether the bot wins is settled before play. IncreaseBotScore passes the outcome along
        // with each step of its score.
        Bot->IsWonBot = AdaptiveBot::SimulateGame();
        other = std::make_shared<PhotonPlayerModel>();
        other->Name = Bot->NickName;
        other->AvatarID = Bot->AvatarID;
        other->FrameID = Bot->FrameID;
        other->TotalPoint = Bot->TotalPoint;
    }
    if (other) {
        allPlayerModels.push_back(other);
        if (UIPlayerScore* card = otherPlayerScore.Get()) card->SetUp(other);
    }
    SaveBattleStats();
    if (cooldownAnim) cooldownAnim->SetActive(false);
    isWaitingShowResult = false;
    UIPopUpManager* popups = UIPopUpManager::Instance();
    auto* intro = popups ? popups->CreatePopUp<UI_PopUp_MatchingFake>(std::string(MATCHING_FAKE_PATH),
                                                                       PopUpAppearType::None, 0.4f, {}, true, false,
                                                                       false)
                         : nullptr;
    // The countdown is started here only when there is no intro. Otherwise the popup receives this
    // manager and the start is left to it.
    if (intro) intro->SetUp(this);
    else StartCooldown();
}

void BattleManager::StartCooldown() {
    if (cooldownAnim) cooldownAnim->SetActive(true);
    StartRoutine(Cooldown());
}

engine::Routine BattleManager::Cooldown() {
    co_await engine::WaitForSeconds(COOLDOWN_SECONDS);
    if (cooldownAnim) cooldownAnim->SetActive(false);
    engine::Log::Info(std::string(LOG_TAG) + "play starts");
    if (gamePlay) gamePlay->StartGame(-1.0f);
}

// ---------------------------------------------------------------- scores

void BattleManager::SaveBattleStats() {
    std::vector<PhotonPlayerModel> players;
    for (const auto& m : allPlayerModels) players.push_back(*m);
    // Serialises copies in model order, so the stored list begins with the local player.
    std::string text = PhotonPlayerModel::ListToJson(players);
    // The store reaches the disk with its own flush; an unchanged list is not set again.
    if (text == m_savedStats) return;
    m_savedStats = std::move(text);
    engine::Prefs::SetString(PvPConstant::BattleStats, m_savedStats);
}

// The display changes on each call, but publishing, the bot's step and the win check share a limit
// of one round per 1.5 s. After a send at 10.0 s, a score at 10.8 s is just shown, and the first
// changed score after 11.5 s goes out.
void BattleManager::DisplayScore(int newScore) {
    PhotonPlayerModel* opponent = OpponentModel();
    if (UIPlayerScore* card = localPlayerScore.Get()) card->DisplayScore(newScore, (opponent ? opponent->Score : 0) < newScore);
    else if (PhotonPlayerModel* local = LocalModel()) local->Score = newScore;
    const float now = Now();
    if (now <= nextTimeToUpdateScore) return;
    // Checked before the timer is moved on, so an unchanged score does not use up the interval.
    if (m_lastPublished == newScore) return;
    nextTimeToUpdateScore = now + PvPConstant::UPDATE_BATTLE_SCORE_RATE;
    IncreaseBotScore();
    m_lastPublished = newScore;
    auto& network = Network();
    network.SetCustomProperties(network.LocalPlayer().ActorNumber, {{PvPConstant::CustomPlayer_Score, newScore}});
    CheckLocalPlayerAlreadyWon();
}

void BattleManager::IncreaseBotScore() {
    PhotonPlayerModel* bot = OpponentModel();
    PhotonPlayerModel* local = LocalModel();
    // Does nothing against a real peer, whose score comes from the room.
    if (!isPlayingWithBot || !Bot || !bot || !local) return;
    const auto next = AdaptiveBot::NextScore(Bot->IsWonBot, local->Score, bot->Score);
    if (UIPlayerScore* card = otherPlayerScore.Get()) card->DisplayScore(next.Score, next.IsLeader);
    else bot->Score = next.Score;
}

// Ends the battle early once the opponent has finished and the local score is higher. It runs
// after each published score and when the opponent's finish arrives, since either can come last.
void BattleManager::CheckLocalPlayerAlreadyWon() {
    PhotonPlayerModel* opponent = OpponentModel();
    PhotonPlayerModel* local = LocalModel();
    if (!opponent || !local || local->IsFinished || isWaitingShowResult) return;
    if (!opponent->IsFinished) {
        const auto others = Network().PlayerListOthers();
        // With nobody else in the room, as in a battle against a bot, there is no finish to read.
        if (others.empty()) return;
        const PropertyTable& props = others.front().CustomProperties;
        if (!Typed<bool>(props, PvPConstant::CustomPlayer_IsFinished).value_or(false)) return;
        const int32_t score = Typed<int32_t>(props, PvPConstant::CustomPlayer_Score).value_or(0);
        // Marks the model so that this block, with its final score and its save, runs once; later
        // calls go straight to the comparison.
        opponent->IsFinished = true;
        if (UIPlayerScore* card = otherPlayerScore.Get()) {
            card->DisplayScore(score, score > local->Score);
            card->ShowEndResult(IngameEmojiType::Die);
        } else {
            opponent->Score = score;
        }
        SaveBattleStats();
    }
    // A tie is not a win yet: at 500 against 500 play goes on.
    if (opponent->Score >= local->Score) return;
    engine::Log::Info(std::string(LOG_TAG) + "the finished opponent is passed");
    // Set before the popup opens, because it makes FinshBattleOnline return at once while the
    // player has not confirmed.
    isWaitingShowResult = true;
    if (UIPlayerScore* card = localPlayerScore.Get()) card->ShowEndResult(IngameEmojiType::Win);
    UIPopUpManager* popups = UIPopUpManager::Instance();
    m_alreadyWon = popups ? popups->CreatePopUp<UI_PopUp_AlreadyWon>(std::string(ALREADY_WON_PATH),
                                                                      PopUpAppearType::None, 0.4f, {}, true, false,
                                                                      false)
                          : nullptr;
    // The popup may outlive this manager, so the callback checks its reference first. It must
    // clear the flag before finishing, or the finish would be refused.
    auto confirm = [self = engine::Ref<BattleManager>(this)] {
        if (!self) return;
        self->isWaitingShowResult = false;
        self->FinshBattleOnline();
    };
    if (UI_PopUp_AlreadyWon* popup = m_alreadyWon.Get())
        popup->SetUp([play = gamePlay] { if (play) play->PauseGame(); }, confirm);
    else
        confirm();  // Without its popup the win cannot be shown: the battle ends.
}

void BattleManager::FinshBattleOnline() {
    PhotonPlayerModel* local = LocalModel();
    // Refuses a second finish, and one made while the win popup is waiting.
    if (isWaitingShowResult || !local || local->IsFinished) return;
    local->IsFinished = true;
    IngameEmojiType reaction = IngameEmojiType::Win;
    if (PhotonPlayerModel* opponent = OpponentModel())
        reaction = !opponent->IsFinished              ? IngameEmojiType::Die
                   : opponent->Score < local->Score ? IngameEmojiType::Win
                                                    : IngameEmojiType::KeepLoser;
    if (UIPlayerScore* card = localPlayerScore.Get()) card->ShowEndResult(reaction);
    SaveBattleStats();
    auto& network = Network();
    engine::Log::Info(std::string(LOG_TAG) + "the local game ends at " + std::to_string(local->Score));
    if (!network.InRoom()) {
        // No room to echo the finish (quit, dropped connection): the result
        // screen settles from "BattleStats".
        engine::Log::Info(std::string(LOG_TAG) + "not in a room: the result settles from the stored battle");
        OpenResultScene();
        return;
    }
    // Score and finish travel in one update, so the peer does not see the finish next to an
    // outdated score. The result scene opens when this update comes back.
    network.SetCustomProperties(network.LocalPlayer().ActorNumber, {
                                                                       {PvPConstant::CustomPlayer_Score, local->Score},
                                                                       {PvPConstant::CustomPlayer_IsFinished, true},
                                                                       {PvPConstant::CustomPlayer_IsReady, false},
                                                                       {PvPConstant::CustomPlayer_IsReduel, false},
                                                                   });
}

void BattleManager::OpenResultScene() {
    // The echo and the path without a room can both lead here; the first one loads the scene.
    if (m_resultOpened) return;
    m_resultOpened = true;
    engine::Log::Info(std::string(LOG_TAG) + "to the battle result");
    Port<ISceneRouter>::Get().LoadSceneDirect(SceneID::BattleResult, nullptr);
}

// ---------------------------------------------------------------- room

void BattleManager::OnPlayerPropertiesUpdate(const RoomPlayer& target, const PropertyTable& changedProps) {
    // A local finish opens the results and a remote one triggers the win check, which reads the
    // final score from the peer's full properties. Plain score updates matter only when they come
    // from a real opponent who is still playing.
    const bool isLocal = target.ActorNumber == Network().LocalPlayer().ActorNumber;
    if (auto finished = Typed<bool>(changedProps, PvPConstant::CustomPlayer_IsFinished)) {
        if (!*finished) return;
        if (isLocal) OpenResultScene();
        else CheckLocalPlayerAlreadyWon();
        return;
    }
    if (isLocal || isPlayingWithBot) return;
    const auto score = Typed<int32_t>(changedProps, PvPConstant::CustomPlayer_Score);
    PhotonPlayerModel* opponent = OpponentModel();
    PhotonPlayerModel* local = LocalModel();
    if (!score || !opponent || opponent->IsFinished) return;
    if (UIPlayerScore* card = otherPlayerScore.Get()) card->DisplayScore(*score, *score > (local ? local->Score : 0));
    else opponent->Score = *score;
}

void BattleManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Outside a room there is no connection to lose, so no time is stored.
        if (!Network().InRoom()) return;
        const IDateSource& dates = Port<IDateSource>::Get();
        engine::Prefs::SetString(PvPConstant::LostConnectionTime, dates.Format(dates.Now()));
        return;
    }
    CheckLostConnection();
}

void BattleManager::CheckLostConnection() {
    const std::string stored = engine::Prefs::GetString(PvPConstant::LostConnectionTime, "");
    if (stored.empty()) return;
    // Erased before it is judged, so one pause counts once even if its text cannot be read.
    engine::Prefs::SetString(PvPConstant::LostConnectionTime, "");
    const IDateSource& dates = Port<IDateSource>::Get();
    const auto since = dates.Parse(stored);
    // A time that does not read is no time: the battle goes on.
    if (!since) {
        engine::Log::Warning(std::string(LOG_TAG) + "unreadable " + PvPConstant::LostConnectionTime + ": ignored");
        return;
    }
    // The limit is cut to whole seconds, and an absence of exactly that length still counts as
    // connected.
    if (dates.Now() - *since <= std::chrono::seconds(static_cast<int>(LOST_CONNECTION_SECONDS))) return;
    engine::Log::Info(std::string(LOG_TAG) + "too long in the background: the connection is lost");
    Network().Disconnect();
    auto home = [self = engine::Ref<BattleManager>(this)] {
        if (self) self->GotoMenuHome();
    };
    if (UIPopUpManager* popups = UIPopUpManager::Instance())
        popups->CreatePopUpPvPNotification(PvPConstant::LOST_CONNECTION_TITLE, PvPConstant::LOST_CONNECTION_MSG,
                                           PvPConstant::LOST_CONNECTION_BUTTON, true, false, home, home);
    else
        GotoMenuHome();
}

void BattleManager::GotoMenuHome() {
    // The flag is static and would otherwise still report a battle in the home scene.
    IsBattleOnline = false;
    Port<ISceneRouter>::Get().LoadSceneDirect(SceneID::MenuHome, nullptr);
}

// Just leaves the room; no scene is loaded from here.
void BattleManager::OnButtonQuit() { Network().LeaveRoom(); }

}  // namespace Quofen
