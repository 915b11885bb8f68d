#pragma once

#include "engine/core/Behaviour.h"
#include "gameplay/ports/IGameplayEvents.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quofen {
struct SongDataModel;
}

namespace Quofen::Brevani {

class BrevaniGamePlay;
class LevelLoader;
class UIMainGameController;
class UIPopUpContinue;
class UIPopupMaingameTutorial;

// Runs the game scene: loads the level when the scene starts, starts the
// first-game tutorial, decides what a game over leads to (the tutorial hint,
// the continue offer or the end) and ends the game by opening the result.
class MainGameSceneManager : public engine::Behaviour {
public:
    static constexpr const char* PREF_FIRST_TIME_PLAY_GAME = "first_time_play_game";
    static constexpr int MAX_STARS_FOR_CONTINUE = 2;
    static constexpr float WAIT_ADS_LOADED_SECONDS = 2.0f;

    enum class GameOverRoute { TutorialHint, ContinuePopup, EndGame };

    engine::Ref<BrevaniGamePlay> m_gameController;
    engine::Ref<UIMainGameController> m_uiController;
    engine::Ref<LevelLoader> m_levelLoader;
    // Popup templates (resource paths).
    std::string uiPopUpContinue;
    std::string uiPopUpTip;

    void LoadLevel(const SongDataModel& song);
    // Ends the current game, once per scene whoever asks first (the closing
    // sequence, the tutorial song's ending, the continue popup): stops the
    // music, reports the progress and leaves the scene.
    void EndGame();
    bool HasEnded() const { return m_ended; }
    int LastPercent() const { return m_lastPercent; }
    void OnGameOver();

    // What a game over leads to.
    static GameOverRoute Route(bool tutorialRunning, int score, int stars, bool battle);
    // A continue is offered while the game has a score and at most two stars.
    static bool CanContinue(int score, int stars);
    // Progress of a game that ended after `consumed` of `tileCount` tiles:
    // round-half-to-even in float (7 of 8 -> 88, 1 of 8 -> 12).
    static int ProgressPercent(int consumed, int tileCount);

    engine::Ref<UIPopUpContinue> ContinuePopup() const { return m_popupContinue; }
    engine::Ref<UIPopupMaingameTutorial> TutorialPopup() const { return m_popupTip; }

    // Shows the default overlay while waiting (at most 2 s, and only while
    // online) for a rewarded ad to load.
    engine::Routine IEWaitAdsLoadedWithoutTip();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenTutorial();
    void OpenContinue();

    std::vector<IGameplayEvents::Token> m_listeners;
    std::shared_ptr<std::function<void()>> m_backAction;
    engine::Ref<UIPopUpContinue> m_popupContinue;
    engine::Ref<UIPopupMaingameTutorial> m_popupTip;
    bool m_ended = false;
    int m_lastPercent = -1;
};

} // namespace Quofen::Brevani
