#include "gameplay/level/MainGameSceneManager.h"

#include "gamedata/catalogue/SongDataModel.h"
#include "gameplay/level/LevelLoader.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"

#include <cmath>

namespace Quofen::Brevani {

void MainGameSceneManager::Start() {
    BrevaniGamePlay::SECOND_PER_TILE = TileGeometry::DEFAULT_SECOND_PER_TILE;
    LoadLevel(GameplayPorts::Current().Session->CurrentSong());
}

void MainGameSceneManager::OnEnable() {
    m_listeners.push_back(GameplayPorts::Current().Events->RegisterListener(BrevaniGamePlay::EVENT_GAME_OVER,
                                                                            [this](auto) { OnGameOver(); }));
}

void MainGameSceneManager::OnDisable() {
    for (auto token : m_listeners) GameplayPorts::Current().Events->RemoveListener(token);
    m_listeners.clear();
}

void MainGameSceneManager::LoadLevel(const SongDataModel& song) {
    LevelDataModel level;
    level.songInfor = song;
    if (m_levelLoader) m_levelLoader->LoadLevel(level);
}

void MainGameSceneManager::OnGameOver() {
    // Until the continue offer and the tutorial hint are in, every game over
    // ends the game.
    EndGame();
}

int MainGameSceneManager::ProgressPercent(int consumed, int tileCount) {
    if (tileCount <= 0) return 0;
    const float percent = static_cast<float>(consumed) * 100.0f / static_cast<float>(tileCount);
    return static_cast<int>(std::nearbyint(percent));
}

void MainGameSceneManager::EndGame() {
    if (m_ended) return;
    m_ended = true;
    GameplayPorts& ports = GameplayPorts::Current();
    ports.Sound->StopSong();
    const int tiles = m_gameController ? static_cast<int>(m_gameController->ListTilesData.size()) : 0;
    m_lastPercent = ProgressPercent(BrevaniGamePlay::NumTileConsumed, tiles);
    ports.Session->LogSongEnd(m_lastPercent, BrevaniGamePlay::NumTileConsumed);
    BrevaniGamePlay::IsTutorialFirstGame = false;
    if (ports.Session->IsBattleOnline())
        ports.Session->FinishBattleOnline();
    else
        ports.Session->LoadResultScene();
}

} // namespace Quofen::Brevani
