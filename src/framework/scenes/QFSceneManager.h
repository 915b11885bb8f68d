#pragma once
// Scene changes of the game. A change "through the loading scene" stores the
// target and an optional loading action (a song's load); the loading scene
// runs the action, waits for it, then opens the target.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "framework/core/SingletonMono.h"

namespace Quofen {

class QFSceneManager : public SingletonMono<QFSceneManager> {
public:
    static constexpr const char* TYPE_NAME = "QFSceneManager";

    std::string CurrentSceneName;  // kept for older callers; nothing reads it
    int CurrentSceneSave = -1;     // build index of the scene that became active last
    int NewTargetScene = 0;        // what the loading scene opens

    void LoadScene(int sceneIndex, std::function<void()> loadingAction = nullptr, bool loadAsync = true);
    // Build index of the active scene; -1 without one.
    int CurrentScene() const;
    int LastScene() const { return m_lastScene; }
    const std::function<void()>& LoadingAction() const { return m_loadingAction; }

    // The scene's name; none beyond the last scene of the build.
    static std::optional<std::string> GetSceneName(int buildIndex);

    // Loads a scene by name in the background, activating it once the load
    // stands at 0.9 and minTimeLoading seconds have passed.
    void LoadSceneAsync(const std::string& targetScene, float minTimeLoading);

    void Start() override;
    void OnDestroy() override;

protected:
    void InitSingleton() override;

private:
    engine::Routine LoadSceneAsyncRoutine(std::string targetScene, float minTimeLoading);

    int m_lastScene = -1;
    std::function<void()> m_loadingAction;
    int m_sceneChangedHook = 0;
};

}  // namespace Quofen
