/*
 * Serves the gameplay's session calls from the live managers and passes its requests on to
 * tracking, scene routing and the battle stage. Song, score and star values are not copied here:
 * reads and writes go straight to GameManager, so both sides see the same state.
 * InstallIfManagersLive puts a session in place together with the matching event and sound ports.
 */
#include "gameplay/ui/ManagedGameSession.h"

#include "engine/core/Log.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UISeams.h"
#include "gamedata/game/GameManager.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/DispatcherGameplayEvents.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/IBattleStage.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/ui/SoundManagerGameplaySound.h"

#include <memory>

namespace Quofen::Brevani {

namespace {
// Dereferences without a check, so it needs a GameManager to exist. InstallIfManagersLive tests
// for one before it installs a session.
GameManager& Game() { return *GameManager::Instance(); }
} // namespace

const SongDataModel& ManagedGameSession::CurrentSong() const { return Game().CurrentSong; }

const std::string& ManagedGameSession::SongDataString() const {
    // Static because the method returns a reference, and a local string would be gone before the
    // caller could read it.
    static const std::string none;
    const SoundManager* sound = SoundManager::TryGetInstance();
    return sound ? sound->SongDataString : none;
}

SongChart::Shared ManagedGameSession::ParsedChart() const {
    const SoundManager* sound = SoundManager::TryGetInstance();
    // Given a pointer, any_cast returns null instead of throwing when the value is empty or of
    // another type. A caller therefore gets a null chart in those cases and when there is no sound
    // manager, and has to check for it.
    const auto* parsed = sound ? std::any_cast<SongChart::Shared>(&sound->SongDataParsed) : nullptr;
    return parsed ? *parsed : nullptr;
}

// The battle manager's flag, through the seam the app wires to it.
bool ManagedGameSession::IsBattleOnline() const { return UISeams::GetIsBattleOnline(); }

const SongMusicDataModel& ManagedGameSession::CurrentSongMusicData() const { return Game().CurrentSongMusicData; }
void ManagedGameSession::SetCurrentSongMusicData(const SongMusicDataModel& chart) { Game().CurrentSongMusicData = chart; }
int ManagedGameSession::Song_CurrentScore() const { return Game().Song_CurrentScore; }
void ManagedGameSession::SetSong_CurrentScore(int score) { Game().Song_CurrentScore = score; }
int ManagedGameSession::Song_CurrentStar() const { return Game().Song_CurrentStar; }
void ManagedGameSession::SetSong_CurrentStar(int star) { Game().Song_CurrentStar = star; }
bool ManagedGameSession::IsFirstTime() const { return Game().IsFirstTime; }
bool ManagedGameSession::IsPlayingTutorialSong() const { return GameManager::IsPlayingTutorialSong; }

void ManagedGameSession::CompleteTutorialSong() {
    // This flag is cleared even when there is no profile; the two profile flags change only if a
    // ProfileManager exists.
    GameManager::IsPlayingTutorialSong = false;
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) {
        profile->SetIsTutorialSongPlaying(false);
        profile->SetIsTutorialSongCompleted(true);
    }
}

bool ManagedGameSession::IsThemeOwned(int themeId) const { return ThemesInGameController::IsOwned(themeId); }

void ManagedGameSession::ClearButtonBackAction() { Game().ClearButtonBackAction(); }
void ManagedGameSession::OnTriggerVibration() { Game().OnTriggerVibration(); }

void ManagedGameSession::LogEvent(const std::string& name) {
    // The tracking manager is preferred, and the port takes the event only when there is none, so
    // an event is not sent twice.
    if (TrackingManager* tracking = TrackingManager::TryGetInstance())
        tracking->LogEvent(name);
    else
        Port<ITrackingService>::Get().LogEvent(name);
}

void ManagedGameSession::LogSongEnd(int percent, int lastNoteId) {
    // Unlike LogEvent this has no fallback: without a TrackingManager the song end is not logged.
    if (TrackingManager* tracking = TrackingManager::TryGetInstance())
        tracking->LogSongEnd(Game().CurrentSong, percent, lastNoteId, "");
}

void ManagedGameSession::LoadResultScene() {
    Port<ISceneRouter>::Get().LoadScene(SceneID::CurrentResultSceneID(), nullptr, true);
}

void ManagedGameSession::ReturnToHome() { Port<ISceneRouter>::Get().LoadScene(SceneID::MenuHome, nullptr, true); }

void ManagedGameSession::FinishBattleOnline() {
    if (IBattleStage* battle = IBattleStage::Current()) {
        battle->FinshBattleOnline();
        return;
    }
    // A battle scene that lost its header still ends where a battle ends.
    engine::Log::Warning("[ManagedGameSession] the battle ended without its header");
    Port<ISceneRouter>::Get().LoadSceneDirect(SceneID::BattleResult, nullptr);
}

bool ManagedGameSession::InstallIfManagersLive() {
    // Returning here leaves the ports as they were, so a session set earlier stays in use.
    if (!GameManager::TryGetInstance()) return false;
    GameplayPorts ports;
    ports.Events = std::make_shared<DispatcherGameplayEvents>();
    ports.Sound = std::make_shared<SoundManagerGameplaySound>();
    ports.Session = std::make_shared<ManagedGameSession>();
    // The three ports are handed over in one call, so the managed session does not run beside
    // another session's events or sound.
    GameplayPorts::Set(std::move(ports));
    return true;
}

} // namespace Quofen::Brevani
