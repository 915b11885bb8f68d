/*
 * Connects the game scene to the level, the game-over event and the way out. Start loads the level
 * and may open the tutorial; a game over then passes through Route, which picks the hint, the
 * continue popup or EndGame. EndGame is the single exit, guarded by m_ended, and it reads the
 * static tile count of the play loop for its report.
 */
#include "gameplay/level/MainGameSceneManager.h"

#include "gameplay/ports/IAdsManager.h"
#include "framework/ports/Port.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "framework/platform/PlatformBridge.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/loading/LoadingScreenManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/records/SongDataModel.h"
#include "gamedata/game/GameManager.h"
#include "framework/ports/ISceneRouter.h"
#include "gameplay/level/LevelLoader.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ui/UIPopUpContinue.h"
#include "gameplay/ui/UIPopupMaingameTutorial.h"

#include <cmath>

namespace Quofen::Brevani {

void MainGameSceneManager::Start() {
    // The row duration is static and would keep the last song's value. The loader replaces it once
    // the chart is read, so this reset has to come before LoadLevel.
    BrevaniGamePlay::SECOND_PER_TILE = TileGeometry::DEFAULT_SECOND_PER_TILE;
    IGameSession& session = *GameplayPorts::Current().Session;
    LoadLevel(session.CurrentSong());
    // The preference is written at once, so the first-game tutorial starts one time even if the
    // player leaves early; the tutorial song starts it regardless.
    if (engine::Prefs::GetInt(PREF_FIRST_TIME_PLAY_GAME, 0) == 0 || session.IsPlayingTutorialSong()) {
        BrevaniGamePlay::IsTutorialFirstGame = true;
        engine::Prefs::SetInt(PREF_FIRST_TIME_PLAY_GAME, 1);
        OpenTutorial();
        if (m_popupTip) m_popupTip->TutorialStart();
        if (m_uiController) m_uiController->OffStatusBar();
    }
}

void MainGameSceneManager::OnEnable() {
    m_listeners.push_back(GameplayPorts::Current().Events->RegisterListener(BrevaniGamePlay::EVENT_GAME_OVER,
                                                                            [this](auto) { OnGameOver(); }));
    // Before the first tile, the back key leaves for home.
    if (GameManager* game = GameManager::TryGetInstance()) {
        // The shared pointer is kept because OnDisable must hand the same one back to remove the
        // action.
        m_backAction = std::make_shared<std::function<void()>>(
            [] { Port<ISceneRouter>::Get().LoadScene(SceneID::MenuHome, nullptr, true); });
        game->AddButtonBackAction(m_backAction);
    }
}

void MainGameSceneManager::OnDisable() {
    for (auto token : m_listeners) GameplayPorts::Current().Events->RemoveListener(token);
    m_listeners.clear();
    if (m_backAction)
        if (GameManager* game = GameManager::TryGetInstance()) game->RemoveButtonBackAction(m_backAction);
    m_backAction.reset();
}

void MainGameSceneManager::LoadLevel(const SongDataModel& song) {
    LevelDataModel level;
    level.songInfor = song;
    if (m_levelLoader) m_levelLoader->LoadLevel(level);
}

bool MainGameSceneManager::CanContinue(int score, int stars) { return score != 0 && stars <= MAX_STARS_FOR_CONTINUE; }

MainGameSceneManager::GameOverRoute MainGameSceneManager::Route(bool tutorialRunning, int score, int stars,
                                                                bool battle) {
    // The tutorial is tested first, so even a game over with score 0 gets the hint. Otherwise
    // score 120 with 2 stars leads to the popup, while 3 stars, score 0 or a battle ends the game.
    if (tutorialRunning) return GameOverRoute::TutorialHint;
    if (!CanContinue(score, stars) || battle) return GameOverRoute::EndGame;
    return GameOverRoute::ContinuePopup;
}

void MainGameSceneManager::OnGameOver() {
    // Once the game has ended, a late game over (the closing sequence, the
    // tutorial song's ending) must not offer a continue on the way out.
    if (m_ended) return;
    IGameSession& session = *GameplayPorts::Current().Session;
    const int stars = m_gameController ? m_gameController->CurrentNumStar : 0;
    switch (Route(BrevaniGamePlay::IsTutorialFirstGame, session.Song_CurrentScore(), stars, session.IsBattleOnline())) {
    case GameOverRoute::TutorialHint:
        if (m_gameController) m_gameController->ContinueGame();
        OpenTutorial();
        if (m_popupTip) m_popupTip->NextTutorial();
        break;
    case GameOverRoute::EndGame: EndGame(); break;
    case GameOverRoute::ContinuePopup: OpenContinue(); break;
    }
}

void MainGameSceneManager::OpenTutorial() {
    UIPopUpManager* popups = UIPopUpManager::Instance();
    if (!popups || uiPopUpTip.empty()) return;
    // Replaces m_popupTip with a new popup, so callers must read the member again after this call
    // and allow for it being empty.
    m_popupTip = popups->CreatePopUp<UIPopupMaingameTutorial>(uiPopUpTip, PopUpAppearType::None, 0.4f, {}, false,
                                                              false, false);
    if (m_popupTip) m_popupTip->Setup(m_gameController.Get());
}

void MainGameSceneManager::OpenContinue() {
    UIPopUpManager* popups = UIPopUpManager::Instance();
    if (popups && !uiPopUpContinue.empty())
        m_popupContinue = popups->CreatePopUp<UIPopUpContinue>(uiPopUpContinue, PopUpAppearType::None, 0.4f, {}, true,
                                                               true, false);
    if (!m_popupContinue) {
        // Without its popup the offer cannot be made: the game ends.
        EndGame();
        return;
    }
    // The popup gets its game and scene manager before SetupStyle, so both are in place when the
    // style is built.
    m_popupContinue->Setup(m_gameController.Get());
    m_popupContinue->m_sceneManager = this;
    m_popupContinue->SetupStyle();
}

int MainGameSceneManager::ProgressPercent(int consumed, int tileCount) {
    // An empty tile list gives 0 instead of a division by zero.
    if (tileCount <= 0) return 0;
    const float percent = static_cast<float>(consumed) * 100.0f / static_cast<float>(tileCount);
    // nearbyint follows the current rounding mode, by default half to even: 5 of 8 tiles is 62.5
    // and becomes 62, where std::round would give 63.
    return static_cast<int>(std::nearbyint(percent));
}

void MainGameSceneManager::EndGame() {
    if (m_ended) return;
    // Set before the calls below, so a game over or second request that they trigger returns early
    // instead of reporting the song twice.
    m_ended = true;
    GameplayPorts& ports = GameplayPorts::Current();
    ports.Sound->StopSong();
    const int tiles = m_gameController ? static_cast<int>(m_gameController->ListTilesData.size()) : 0;
    m_lastPercent = ProgressPercent(BrevaniGamePlay::NumTileConsumed, tiles);
    ports.Session->LogSongEnd(m_lastPercent, BrevaniGamePlay::NumTileConsumed);
    // The flag is static and outlives the scene; left set, it would route the next song's game
    // over to the tutorial hint.
    BrevaniGamePlay::IsTutorialFirstGame = false;
    if (ports.Session->IsBattleOnline())
        ports.Session->FinishBattleOnline();
    else
        ports.Session->LoadResultScene();
}

engine::Routine MainGameSceneManager::IEWaitAdsLoadedWithoutTip() {
    LoadingScreenManager::Instance()->Show(LoadingScreenType::Default);
    float waited = 0.0f;
    // Ends at the first of three events: an ad is ready, the network is lost or the time is used
    // up. If an ad is ready already, no frame is waited and the overlay closes at once.
    while (!Port<IAdsManager>::Get().IsRewardedAdsLoaded() && PlatformBridge::IsNetworkReachable() &&
           waited < WAIT_ADS_LOADED_SECONDS) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    LoadingScreenManager::Instance()->Close();
}

} // namespace Quofen::Brevani
