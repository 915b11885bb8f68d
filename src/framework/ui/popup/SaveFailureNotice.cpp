/*
 * Tells the player, once, that saving has failed. Report records the failure and tries to show the
 * notice; if that is not possible yet, a scene listener tries again after every change of scene.
 * The shared State holds until Reset.
 */
#include "framework/ui/popup/SaveFailureNotice.h"

#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/core/QFLog.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/popup/UIPopUpManager.h"

namespace Quofen {
namespace {

constexpr const char* LOG_TAG = "[SaveFailureNotice] ";

struct State {
    bool Failed = false;
    bool Shown = false;
    // The connection's id; 0 means not connected.
    int SceneListener = 0;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void SaveFailureNotice::Report(const std::string& what) {
    State& state = Current();
    QFLog::LogErrorTag(LOG_TAG, what + " could not be saved");
    state.Failed = true;
    // Later failures are still logged, but bring up no second notice.
    if (state.Shown) return;
    if (state.SceneListener == 0) {
        // A screen is built before its popup layer wakes: look one frame later.
        state.SceneListener = engine::SceneManager::activeSceneChanged().Connect(
            nullptr, [](engine::Scene*, engine::Scene&) { engine::MainThread::Post([] { TryShow(); }); });
    }
    TryShow();
}

void SaveFailureNotice::TryShow() {
    State& state = Current();
    if (!state.Failed || state.Shown) return;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene && scene->buildIndex == SceneID::MainGame) return;  // not over a song being played
    UIPopUpManager* popups = UIPopUpManager::Instance();
    // Leaving early keeps Shown false and the listener connected, so the next scene gets another
    // try.
    if (!popups || !popups->m_prefBoardNotify.IsSet()) return;
    popups->CreateNotificationPopUp(TITLE, MESSAGE, nullptr);
    state.Shown = true;
    engine::SceneManager::activeSceneChanged().Disconnect(state.SceneListener);
    state.SceneListener = 0;
}

bool SaveFailureNotice::HasFailed() { return Current().Failed; }

bool SaveFailureNotice::WasShown() { return Current().Shown; }

void SaveFailureNotice::Reset() {
    State& state = Current();
    // Disconnected before the state is cleared, since the id would be lost with it.
    if (state.SceneListener != 0) engine::SceneManager::activeSceneChanged().Disconnect(state.SceneListener);
    state = State{};
}

}  // namespace Quofen
