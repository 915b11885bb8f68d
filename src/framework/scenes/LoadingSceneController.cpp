/*
 * Start runs the stored loading action, if there is one, and then a routine that waits for its
 * success event and loads the target scene with activation held back. The two events only set
 * flags and switch panels; the routine and Update read those flags frame by frame. Listeners are
 * added only when there is an action, and OnDisable takes them off again.
 */
#include "framework/scenes/LoadingSceneController.h"

#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/EventDispatcher.h"
#include "framework/scenes/QFSceneManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/UISeams.h"

namespace Quofen {

void LoadingSceneController::Start() {
    if (m_isFirstTimeLoading) {
        m_timeLoading = 0;
    } else {
        // The static flag is still false on the first run. Starting at -2 with a minimum of 0, the
        // frame times must add up to two seconds before the target may open; later runs start at 0
        // and pass that test at once.
        m_timeLoading = -FIRST_LOADING_EXTRA;
        m_isFirstTimeLoading = true;
    }
    QFSceneManager* scenes = QFSceneManager::Instance();
    if (scenes->LoadingAction()) {
        EventDispatcher* bus = EventDispatcher::Instance();
        // Listeners and flags are set before the action runs, so a result reported during the call
        // itself is not lost.
        bus->RegisterListener(QFEventID::LoadSongFailed, this, &LoadingSceneController::LoadingFailed);
        bus->RegisterListener(QFEventID::LoadSongSuccess, this, &LoadingSceneController::LoadingSuccess);
        m_listening = true;
        m_isWaitLoadingAction = true;
        m_isShowDownloadPercent = true;
        // A copy runs: the action may start a scene change that replaces it.
        auto action = scenes->LoadingAction();
        action();
    }
    StartRoutine(LoadingRoutine());
}

// A failed load leaves the done flag false, so the routine stays in its first loop while the
// failure panel waits for the player.
engine::Routine LoadingSceneController::LoadingRoutine() {
    while (m_isWaitLoadingAction && !m_isLoadingDone) co_await engine::NextFrame{};
    auto operation = engine::SceneManager::LoadSceneAsync(QFSceneManager::Instance()->NewTargetScene);
    if (!operation) co_return;
    operation->allowSceneActivation = false;
    while (!operation->isDone) {
        m_timeLoading += engine::Time::deltaTime();
        m_loadingScenePercent = operation->progress;
        // The done flag is tested again because a failure event can clear it while the target
        // scene is loading.
        if (operation->progress >= 0.9f && m_timeLoading >= MIN_TIME_LOADING &&
            (!m_isWaitLoadingAction || m_isLoadingDone))
            operation->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

float LoadingSceneController::ShownFraction() const {
    // Once an action has run, the download fraction stays on show, even while the target scene
    // loads behind it.
    return m_isShowDownloadPercent ? UISeams::GetCurrentDownloadProcess() : m_loadingScenePercent;
}

std::string LoadingSceneController::PercentText(float fraction) {
    const float percent = fraction * 100.0f;
    // Converting NaN or infinity to int is undefined, so such a fraction reads 0%. The cast cuts
    // off decimals: 0.999 reads 99%, and 100% appears only at a full 1.
    const int whole = std::isfinite(percent) ? static_cast<int>(percent) : 0;
    return std::to_string(whole) + PERCENT_STRING;
}

void LoadingSceneController::Update() {
    const float p = ShownFraction();
    if (engine::ui::Image* bar = m_imgLoadingPercent.Get()) bar->fillAmount = p;
    if (engine::ui::Text* text = m_txtLoadingPercent.Get()) text->SetText(PercentText(p));
    if (engine::GameObject* cancel = m_objCancelDownload.Get()) {
        // Cancelling makes sense only while the load is pending: success hides the button, and so
        // does an active failure panel.
        const bool show = m_isShowDownloadPercent && !m_isLoadingDone &&
                          !(m_objLoadingFailed && m_objLoadingFailed->activeSelf());
        if (cancel->activeSelf() != show) cancel->SetActive(show);
    }
}

void LoadingSceneController::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    if (EventDispatcher* bus = EventDispatcher::TryGetInstance()) {
        bus->RemoveListener(QFEventID::LoadSongFailed, this, &LoadingSceneController::LoadingFailed);
        bus->RemoveListener(QFEventID::LoadSongSuccess, this, &LoadingSceneController::LoadingSuccess);
    }
}

void LoadingSceneController::LoadingSuccess() { m_isLoadingDone = true; }

void LoadingSceneController::LoadingFailed() {
    m_isLoadingDone = false;
    if (engine::GameObject* loading = m_objLoading.Get()) loading->SetActive(false);
    if (engine::GameObject* failed = m_objLoadingFailed.Get()) failed->SetActive(true);
}

void LoadingSceneController::OnButtonReload() {
    // Opening the loading scene directly leaves the manager's target and action as they were, so
    // the new controller runs the same load again.
    engine::SceneManager::LoadScene(SceneID::LoadingScene);
}

void LoadingSceneController::OnButtonBack() {
    // The null action replaces the failed one, so the loading scene goes on to the menu without
    // waiting for an event.
    QFSceneManager::Instance()->LoadScene(SceneID::MenuHome, nullptr, true);
}

void LoadingSceneController::OnButtonCancelDownload() { UISeams::CallCancelDownloadFile(); }

}  // namespace Quofen
