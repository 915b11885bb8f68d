#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "gameplay/ports/IGameplayEvents.h"

#include <array>
#include <string>
#include <vector>

namespace engine::ui {
class Canvas;
class Image;
class Slider;
class Text;
} // namespace engine::ui

namespace Quofen {
class ScoreToImage;
}

namespace Quofen::Brevani {

class BrevaniGamePlay;
class GameplayScheduler;
class ThemesInGameController;
class UIQualityPop;
class UICandyCollection;

// The game scene's head-up display: song name, best score, running score,
// the praise of each press, the progress bar, the three star slots and the
// closing celebration that ends a game at three stars.
class UIMainGameController : public engine::Behaviour {
public:
    static constexpr const char* SOUND_HANDCLAP = "event:/SoundFX/handclap";
    static constexpr float CLOSING_DELAY_SECONDS = 1.0f;
    static constexpr float CLOSING_WAIT_SECONDS = 3.0f;
    static constexpr const char* BEST_SCORE_PREFIX = "Best Score: ";
    static constexpr const char* BATTLE_STAGE_POPUP = "Prefabs/Photon/UI_PopUp_BattleStage";

    engine::Ref<BrevaniGamePlay> m_gameController;
    engine::Ref<GameplayScheduler> m_scheduler;
    engine::Ref<ThemesInGameController> m_themeController;
    engine::Ref<engine::GameObject> m_statusBar;
    engine::Ref<engine::ui::Text> m_txtSongName;
    engine::Ref<engine::ui::Text> m_txtBestScore;
    engine::Ref<engine::ui::Text> m_txtStart;
    // Best quality first.
    std::array<engine::Ref<UIQualityPop>, 3> m_animTxtQualityCat;
    std::string m_animTxtQualityCatName = "cau_khen";
    engine::Ref<engine::ui::Slider> m_sliChallengeScore;
    std::array<engine::Ref<engine::ui::Image>, 3> m_imgStarNormal;
    std::array<engine::Ref<engine::GameObject>, 3> m_objStarChallenge;
    // The running score: digit images when the scene has them, else a text.
    engine::Ref<ScoreToImage> m_uiScoreChallenge;
    engine::Ref<engine::ui::Text> m_txtScore;
    engine::Ref<engine::GameObject> m_vfxCompletedSong;
    // The Christmas candy board; shown only while that event is played.
    engine::Ref<UICandyCollection> candyCollection;
    int m_startStarCanCollectCandy = -1;

    // The star just earned (the argument is not read).
    void ProcessShowStar(bool forceShowStar);
    // A battle pass was completed.
    void DisplayCompletedSong(float speedRatio);
    void OffStatusBar();

    // Score digits and the praise of quality q (none for a hold bonus).
    void DisplayScore(IGameplayEvents::Param quality);
    void DisplayProgress();

    // Operations no screen of the game starts.
    void DisplayEndlessMode(bool) {}
    void DisplaySongScore(bool) {}
    void DisplayStart(const std::string& content);
    void OffTextStart();
    int CurrentCountStar() const;
    engine::Vector3 WorldToUISpace(const engine::ui::Canvas* parentCanvas, engine::Vector3 worldPos) const;

    int ShownStars() const { return m_shownStars; }
    // Candies collected from stars while the Christmas event is played.
    int CandiesCollected() const { return m_candiesCollected; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine ClosingSequence(float delay);

    int m_shownStars = 0;
    int m_candiesCollected = 0;
    std::vector<IGameplayEvents::Token> m_listeners;
};

} // namespace Quofen::Brevani
