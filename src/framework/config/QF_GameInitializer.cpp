/*
 * Drives the loading screen from start-up to the first playable state and holds the accessor for
 * the start-up hooks. Start runs the hooks' initialisation, waits for the end of the frame and
 * calls StartGame, which picks the first-run or the menu routine from a stored preference. Both
 * routines wait for the ads SDK, then the remote configuration, then possibly an app-open ad, and
 * finally set m_finished. The two timed waits share m_timeWaiting.
 */
#include "framework/config/QF_GameInitializer.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "framework/analytics/TrackingEventName.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/config/FirebaseManager.h"
#include "framework/config/IGameInitializerHooks.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"

namespace Quofen {

namespace {
std::shared_ptr<IGameInitializerHooks>& Slot() {
    static std::shared_ptr<IGameInitializerHooks> slot;
    return slot;
}
}  // namespace

IGameInitializerHooks& IGameInitializerHooks::Get() {
    auto& slot = Slot();
    // Set with a null pointer brings the defaults back, as the next Get creates them again.
    if (!slot) slot = std::make_shared<IGameInitializerHooks>();
    return *slot;
}

void IGameInitializerHooks::Set(std::shared_ptr<IGameInitializerHooks> hooks) { Slot() = std::move(hooks); }

}  // namespace Quofen

namespace Quofen::Template {

void QF_GameInitializer::Start() {
    if (!m_isInit) {
        m_currentLoadingPercent = 0.15f;
        IGameInitializerHooks::Get().InitializeBasic();
        IGameInitializerHooks::Get().InitializeProfile();
    }
    StartRoutine(IEWaitToStartGame());
}

engine::Routine QF_GameInitializer::IEWaitToStartGame() {
    m_currentLoadingPercent = 0.6f;
    co_await engine::WaitForEndOfFrame{};
    StartGame();
}

void QF_GameInitializer::StartGame() {
    TrackingManager::Instance()->LogEventAccumulated(TrackingEventName::GAME_OPEN);
    if (engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 0) != 0) StartRoutine(LoadMenuHome());
    else StartRoutine(StartFirstGame());
}

// Has no time limit, and the time spent here is not added to m_timeWaiting.
engine::Routine QF_GameInitializer::WaitAdsSdk() {
    while (!IGameInitializerHooks::Get().IsAdsSdkStarted()) co_await engine::WaitForSeconds(TIME_STEP_WAITING);
}

engine::Routine QF_GameInitializer::WaitRemoteConfig() {
    const auto* config = QFGameConfig::TryGetInstance();
    // Without a settings object the wait still applies, with a limit of five seconds.
    const bool wait = config ? config->IsWaitRemoteConfigLoaded : true;
    const double limit = config ? config->TimeWaitLoadRemoteConfig : 5.0;
    if (!wait) {
        co_await engine::NextFrame{};
        co_return;
    }
    while (true) {
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
        // WaitAppOpen goes on counting from this total, so a slow remote load leaves less time for
        // the ad.
        m_timeWaiting += TIME_STEP_WAITING;
        const auto* firebase = FirebaseManager::TryGetInstance();
        if ((firebase && firebase->IsLoadRemoteCompleted) || m_timeWaiting >= limit) co_return;
    }
}

engine::Routine QF_GameInitializer::WaitAppOpen() {
    // Read only after WaitRemoteConfig has ended, so that a freshly fetched value can count; after
    // a timeout it is whatever the host holds.
    if (!IRemoteConfigHost::Get().RemoteConfigData().AppOpenEnableGameOpen) {
        co_await engine::NextFrame{};
        co_return;
    }
    while (true) {
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
        m_timeWaiting += TIME_STEP_WAITING;
        auto& hooks = IGameInitializerHooks::Get();
        // Tested before the time limit, so an ad that is ready is shown even when the earlier wait
        // has used up the time.
        if (hooks.IsAppOpenLoaded()) {
            hooks.ShowAppOpen();
            co_return;
        }
        if (m_timeWaiting > TIME_WAITING) co_return;
    }
}

engine::Routine QF_GameInitializer::StartFirstGame() {
    if (engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 0) == 0) {
        // Stored before the waits, so a player who quits during loading takes the menu route next
        // time.
        engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
        TrackingManager::Instance()->LogEvent(TrackingEventName::FIRST_GAME_OPEN);
    }
    m_currentLoadingPercent = 0.8f;
    co_await WaitAdsSdk();
    co_await WaitRemoteConfig();
    if (IRemoteConfigHost::Get().RemoteConfigData().AppOpenEnableFirstTime) co_await WaitAppOpen();
    m_finished = true;
}

engine::Routine QF_GameInitializer::LoadMenuHome() {
    m_currentLoadingPercent = 0.5f;
    auto load = engine::SceneManager::LoadSceneAsync(MENU_HOME_SCENE);
    // Holds the menu back while the waits below run; otherwise it could appear before they end.
    if (load) load->allowSceneActivation = false;
    while (load && load->progress < 0.9f) {
        // Maps scene progress onto the bar from 0.5 upwards: progress 0.5 shows 0.7. The loop ends
        // at 0.9, which counts as loaded while activation is held back.
        m_currentLoadingPercent = load->progress * 0.4f + 0.5f;
        co_await engine::WaitForSeconds(TIME_STEP_WAITING);
    }
    m_currentLoadingPercent = 0.9f;
    co_await WaitAdsSdk();
    co_await WaitRemoteConfig();
    co_await WaitAppOpen();
    m_currentLoadingPercent = 1.0f;
    // Leaves the full bar visible for a moment before the scene changes.
    co_await engine::WaitForSeconds(0.4);
    m_finished = true;
    // Comes after m_finished is set, so the flag is already true when the menu activates. A failed
    // load request skips this but still finishes.
    if (load) load->allowSceneActivation = true;
}

engine::Routine QF_GameInitializer::IEWaitConsentCheck() {
    while (!IGameInitializerHooks::Get().IsConsentComplete()) co_await engine::WaitForSeconds(TIME_STEP_WAITING);
}

}  // namespace Quofen::Template
