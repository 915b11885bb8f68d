#pragma once
// The running engine: scenes, the frame loop and the per-frame systems. One
// App is current at a time (the process's, or a test's).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class RoutineRunner;
class TaskScheduler;

// What stands between the engine and the screen: a window or an offscreen
// surface. The App calls it at the fixed points of the frame.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void PollEvents() {}
    virtual void Render() {}
    // After render: frame pacing, presenting.
    virtual void EndFrame() {}
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual float refreshRate() const { return 60; }
};

// Engine subsystems (tweens, HTTP, audio) hook themselves into the frame here.
enum class FramePhase { AfterInput, AfterUpdate, AfterLateUpdate, BeforeRender, EndOfFrame };

class App {
public:
    struct Options {
        std::shared_ptr<Clock> clock;  // default: a real clock
        int width = 540;
        int height = 960;
    };
    App();
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static App* TryCurrent();

    void SetPlatform(std::unique_ptr<Platform> platform);
    Platform* platform() const { return m_platform.get(); }

    // Runs one whole frame.
    void Tick();
    void Quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // Pause/focus come from the platform (window minimised, focus lost) or tests.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool isPaused() const { return m_paused; }
    bool isFocused() const { return m_focused; }
    // Runs OnApplicationQuit on every behaviour (once).
    void NotifyQuit();

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    TimeState& time() { return m_time; }
    Clock& clock() { return *m_clock; }
    RoutineRunner& routines() { return *m_routines; }
    TaskScheduler& tasks() { return *m_tasks; }

    int screenWidth() const;
    int screenHeight() const;
    void SetScreenSize(int width, int height);

    // Every live component in creation order (for FindObjectsOfType).
    const std::vector<Component*>& allComponents() const { return m_components; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Component;
    friend class Object;
    friend class SceneManager;

    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void QueueStart(Behaviour* b);
    void ScheduleDestroy(Object* obj, float delay);
    void RunDestroys();
    void RunHooks(FramePhase phase);
    void UpdateTime();
    void Compact();

    std::shared_ptr<Clock> m_clock;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<RoutineRunner> m_routines;
    std::unique_ptr<TaskScheduler> m_tasks;
    TimeState m_time;
    double m_startTime = 0;
    double m_lastFrameTime = 0;
    bool m_firstFrame = true;
    bool m_quitRequested = false;
    bool m_quitNotified = false;
    bool m_paused = false;
    bool m_focused = true;
    int m_width, m_height;

    std::vector<Component*> m_components;
    std::vector<Behaviour*> m_behaviours;
    std::vector<Behaviour*> m_startQueue;
    bool m_needsCompact = false;

    struct PendingDestroy {
        Object* obj;
        std::weak_ptr<void> life;
        double due;
    };
    std::vector<PendingDestroy> m_destroys;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> m_hooks;
    int m_nextHookId = 0;

    // Scene state (SceneManager's statics forward here).
    std::vector<SceneDefinition> m_buildList;
    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::vector<std::shared_ptr<AsyncOperation>> m_asyncLoads;
    int m_pendingLoad = -1;
    Signal<Scene&, LoadSceneMode> m_sceneLoaded;
    Signal<Scene*, Scene&> m_activeSceneChanged;

    App* m_previous = nullptr;
    TaskScheduler* m_previousTasks = nullptr;
    void ActivateScene(int buildIndex);
};

// Every active component of type T in the loaded scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Component* c : App::Current().allComponents()) {
        if (!c || c->IsDestroyRequested()) continue;
        auto* t = dynamic_cast<T*>(c);
        if (!t) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        out.push_back(t);
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (Component* c : App::Current().allComponents()) {
        if (!c || c->IsDestroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject()->activeInHierarchy())) return t;
    }
    return nullptr;
}
}  // namespace engine
