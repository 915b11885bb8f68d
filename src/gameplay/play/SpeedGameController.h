#pragma once

#include "engine/core/Behaviour.h"
#include "gameplay/ports/IGameplayEvents.h"
#include "gameplay/rules/SpeedRules.h"

#include <array>
#include <optional>
#include <vector>

namespace Quofen::Brevani {

class BrevaniGamePlay;
class GameplayScheduler;
class UIMainGameController;

// Scroll speed, music pitch and stars. The speed is constant while a chart is
// played the first time; star speed-ups are prepared when a star is reached
// and applied once the chart has been played to its end.
class SpeedGameController : public engine::Behaviour {
public:
    static inline float CurrentRunSpeed = 0.0f;
    static constexpr float MAX_START_RUN_SPEED = 25.0f;

    engine::Ref<BrevaniGamePlay> m_gameController;
    engine::Ref<UIMainGameController> m_uiController;
    engine::Ref<GameplayScheduler> m_scheduler;

    float tileLengthInUnit = 4.8f;
    float baseRunSpeed = 0.0f;
    float maxRunSpeed = 0.0f;
    float speedFactor = 1.0f;
    float durationPerTile = 0.5f;
    float oldRunSpeed = 0.0f;
    // Target speeds for stars 0 to 6 as the scene sets them; unset, they are
    // base speed x the table entry.
    std::optional<SpeedRules::StarSpeeds> sceneSpeedNotesStar;

    void Reset();
    // The same as Reset (no screen of the game calls it).
    void PrepareNewGame() { Reset(); }
    // Straight to three stars: every tile counted, the third star shown and
    // its speed and pitch applied at once; later ramps start from that pitch.
    void SkipStar();
    void TryIncreaseSpeed(IGameplayEvents::Param sender);
    void LastNoteCompleted();
    float GetSpeedRatio() const { return m_speedRatio; }

    float CurrentPitch() const { return m_currentPitch; }
    float TargetSpeed() const { return m_targetSpeed; }
    bool IsIncreasingSpeed() const { return isIncreasingSpeed; }
    const SpeedRules::StarRecords& StarRecords() const { return starRecords; }
    const SpeedRules::StarSpeeds& SpeedNotesStar() const { return speedNotesStar; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void IncreaseGameSpeed(float start, float target, float duration);
    engine::Routine WaitForCompletion();
    engine::Routine CompleteAfterWait();
    void StartWaiting();

    float m_targetSpeed = 0.0f;
    bool isIncreasingSpeed = false;
    float speedStep = 0.0f;
    float m_currentPitch = 1.0f;
    float m_targetPitch = 1.0f;
    bool isIncreasePitch = false;
    float pitchSpeedStep = 0.0f;
    float m_speedRatio = 1.0f;
    bool isCompletedSong = false;
    SpeedRules::StarRecords starRecords{};
    std::array<float, 8> speedTableNotes = SpeedRules::SPEED_TABLE_NOTES;
    SpeedRules::StarSpeeds speedNotesStar{};
    std::vector<IGameplayEvents::Token> m_listeners;
};

} // namespace Quofen::Brevani
