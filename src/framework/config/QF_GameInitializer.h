#pragma once
// The framework's generic start-up controller: brings up the game data and
// the player record, then loads the home scene, or on a first launch waits
// for the ads SDK and the remote configuration without leaving the start-up
// scene. This game's start-up scene carries its own controller; nothing
// places this one.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Quofen::Template {

class QF_GameInitializer : public engine::Behaviour {
public:
    static constexpr double TIME_WAITING = 6.8;
    static constexpr double TIME_STEP_WAITING = 0.2;
    static constexpr int MENU_HOME_SCENE = 2;

    void Start() override;
    void UpdateLoadingPercent(float percent) { m_currentLoadingPercent = percent; }
    void IOSCheckATTracking() {}
    void TrackingATT() {}

    float CurrentLoadingPercent() const { return m_currentLoadingPercent; }
    double TimeWaiting() const { return m_timeWaiting; }
    bool IsFinished() const { return m_finished; }

    engine::Routine IEWaitConsentCheck();

private:
    engine::Routine IEWaitToStartGame();
    void StartGame();
    engine::Routine StartFirstGame();
    engine::Routine LoadMenuHome();
    engine::Routine WaitAdsSdk();
    engine::Routine WaitRemoteConfig();
    engine::Routine WaitAppOpen();

    double m_timeWaiting = 0;
    float m_currentLoadingPercent = 0;
    bool m_finished = false;
    static inline bool m_isInit = false;
};

}  // namespace Quofen::Template
