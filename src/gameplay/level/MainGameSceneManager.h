#pragma once

#include "engine/core/Behaviour.h"
#include "gameplay/ports/IGameplayEvents.h"

#include <vector>

namespace Quofen {
struct SongDataModel;
}

namespace Quofen::Brevani {

class BrevaniGamePlay;
class LevelLoader;
class UIMainGameController;

// Runs the game scene: loads the level when the scene starts and ends the
// game. This is the core the play loop needs; the tutorial, the continue
// offer and the result flow build on it.
class MainGameSceneManager : public engine::Behaviour {
public:
    engine::Ref<BrevaniGamePlay> m_gameController;
    engine::Ref<UIMainGameController> m_uiController;
    engine::Ref<LevelLoader> m_levelLoader;

    void LoadLevel(const SongDataModel& song);
    // Ends the current game once: stops the music, reports the progress and
    // leaves the scene.
    void EndGame();
    bool HasEnded() const { return m_ended; }
    int LastPercent() const { return m_lastPercent; }

    // Progress of a game that ended after `consumed` of `tileCount` tiles:
    // round-half-to-even in float (7 of 8 -> 88, 1 of 8 -> 12).
    static int ProgressPercent(int consumed, int tileCount);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameOver();

    std::vector<IGameplayEvents::Token> m_listeners;
    bool m_ended = false;
    int m_lastPercent = -1;
};

} // namespace Quofen::Brevani
