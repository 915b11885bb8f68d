/*
 * Runs the engine one Tick() at a time: time advances, then input, starts, updates, routines, late
 * updates, tasks, rendering and deferred destroys follow in a fixed order, with hooks run between
 * them. Components and behaviours are listed as raw pointers; removal nulls their slots, and
 * Compact() closes the gaps near the end of the tick. Constructing an App makes it current and
 * destroying it restores the previous one, so nested Apps must end in reverse order.
 */
#include "engine/core/App.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/TaskScheduler.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
App* g_current = nullptr;
}

App::App() : App(Options{}) {}

App::App(Options options)
    : m_clock(options.clock ? options.clock : std::make_shared<RealClock>()),
      m_width(options.width),
      m_height(options.height) {
    m_previous = g_current;
    g_current = this;
    MainThread::MarkMainThread();
    // The routine and task runners read time through these callbacks, which capture this; they
    // always see the values UpdateTime() last wrote.
    auto frame = [this] { return static_cast<std::uint64_t>(m_time.frameCount); };
    m_routines = std::make_unique<RoutineRunner>([this] { return m_time.time; }, [this] { return m_time.unscaledTime; },
                                                 frame);
    m_tasks = std::make_unique<TaskScheduler>([this] { return m_time.unscaledTime; }, frame);
    m_previousTasks = TaskScheduler::Current();
    TaskScheduler::SetCurrent(m_tasks.get());
    m_startTime = m_clock->Now();
    m_lastFrameTime = m_startTime;
    m_activeScene = std::make_unique<Scene>();
    m_activeScene->name = "Untitled";
    m_activeScene->m_loaded = true;
    m_persistentScene = std::make_unique<Scene>();
    m_persistentScene->name = "DontDestroyOnLoad";
    m_persistentScene->m_loaded = true;
    Input::Reset();
}

App::~App() {
    // Comes first, while the behaviours that receive OnApplicationQuit still exist.
    NotifyQuit();
    // Every object gets its OnDisable/OnDestroy, the scene's first, then the
    // persistent managers'.
    for (Scene* scene : {m_activeScene.get(), m_persistentScene.get()}) {
        while (!scene->m_roots.empty()) scene->m_roots.back()->DestroyNow();
    }
    // The runner must outlive the objects, because Behaviour's deactivation and destructor both
    // call StopAllOf() on it through the current App. That is also why g_current is restored last.
    m_routines->StopAll();
    m_routines.reset();
    TaskScheduler::SetCurrent(m_previousTasks);
    m_tasks.reset();
    m_platform.reset();
    g_current = m_previous;
}

// For callers that cannot go on without an App: it aborts instead of returning null. TryCurrent()
// is the form that may return null.
App& App::Current() {
    if (!g_current) {
        Log::Error("No engine App is running");
        std::abort();
    }
    return *g_current;
}
App* App::TryCurrent() { return g_current; }

void App::SetPlatform(std::unique_ptr<Platform> platform) { m_platform = std::move(platform); }

int App::screenWidth() const { return m_platform ? m_platform->width() : m_width; }
int App::screenHeight() const { return m_platform ? m_platform->height() : m_height; }
// Takes visible effect only without a platform, whose own size otherwise wins.
void App::SetScreenSize(int width, int height) {
    m_width = width;
    m_height = height;
}

void App::RegisterComponent(Component* c) {
    m_components.push_back(c);
    if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        b->m_registryIndex = m_behaviours.size();
        m_behaviours.push_back(b);
    }
}

void App::UnregisterComponent(Component* c) {
    // Slots are cleared now and compacted at the end of the frame, so a
    // loop that is walking the lists never skips or repeats an entry.
    auto it = std::find(m_components.rbegin(), m_components.rend(), c);
    if (it != m_components.rend()) *it = nullptr;
    if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        // The stored index avoids a search. A behaviour that was never registered holds SIZE_MAX
        // and fails the first test; the second confirms that the slot is really its own.
        if (b->m_registryIndex < m_behaviours.size() && m_behaviours[b->m_registryIndex] == b)
            m_behaviours[b->m_registryIndex] = nullptr;
        std::replace(m_startQueue.begin(), m_startQueue.end(), b, static_cast<Behaviour*>(nullptr));
    }
    m_needsCompact = true;
}

// Moves entries, so it must not run while a loop is walking the lists. Indices are renumbered
// afterwards: {A, null, C} becomes {A, C}, and C's index drops from 2 to 1.
void App::Compact() {
    if (!m_needsCompact) return;
    m_needsCompact = false;
    std::erase(m_components, nullptr);
    std::erase(m_behaviours, nullptr);
    for (size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_registryIndex = i;
}

void App::QueueStart(Behaviour* b) {
    // Being disabled and enabled again before the queue is processed must not add a second entry.
    if (b->m_startQueued) return;
    b->m_startQueued = true;
    m_startQueue.push_back(b);
}

void App::ScheduleDestroy(Object* obj, float delay) {
    // Due times use scaled game time, so a timeScale of 0 holds delayed destroys back. A zero or
    // negative delay is due at the next RunDestroys(). The life token lets that function notice an
    // object that has gone in the meantime.
    m_destroys.push_back({obj, obj->LifeToken(), m_time.time + std::max(0.0f, delay)});
}

void App::RunDestroys() {
    // Destroying can schedule more destroys (OnDestroy handlers); run until
    // nothing due is left.
    for (int round = 0; round < 16; ++round) {
        // Due entries are moved out first, since destroying may append to m_destroys and
        // invalidate its iterators. After 16 rounds whatever is still due waits for the next tick,
        // which bounds a chain of handlers that keep scheduling more.
        std::vector<PendingDestroy> due;
        for (auto it = m_destroys.begin(); it != m_destroys.end();) {
            if (it->due <= m_time.time) {
                due.push_back(*it);
                it = m_destroys.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) return;
        for (auto& d : due) {
            // An earlier destroy, such as that of its owner, may already have taken this object;
            // d.obj must not be touched then.
            if (d.life.expired()) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.obj)) {
                go->DestroyNow();
            } else if (auto* c = dynamic_cast<Component*>(d.obj)) {
                if (c->gameObject()) c->gameObject()->DestroyComponentNow(c);
            }
        }
    }
}

// Ids start at 1 and are not reused.
int App::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    m_hooks.push_back({++m_nextHookId, phase, std::move(hook)});
    return m_nextHookId;
}

void App::RemoveFrameHook(int id) {
    // Only the function is cleared, so a hook can be removed while RunHooks() is walking the list;
    // the empty entry is erased at the end of a RunHooks() pass.
    for (auto& h : m_hooks)
        if (h.id == id) h.fn = nullptr;
}

void App::RunHooks(FramePhase phase) {
    // The size is read again each time round, so a hook added for this phase by a running hook
    // still runs in the same pass.
    for (size_t i = 0; i < m_hooks.size(); ++i)
        if (m_hooks[i].phase == phase && m_hooks[i].fn) {
            auto fn = m_hooks[i].fn;  // a hook may add hooks
            fn();
        }
    std::erase_if(m_hooks, [](const Hook& h) { return !h.fn; });
}

void App::UpdateTime() {
    double now = m_clock->Now();
    // The first frame has no predecessor and counts as 0; a clock that steps backwards does too.
    double dt = m_firstFrame ? 0.0 : std::max(0.0, now - m_lastFrameTime);
    m_firstFrame = false;
    m_lastFrameTime = now;
    m_time.unscaledDeltaTime = static_cast<float>(dt);
    m_time.unscaledTime += dt;
    // Only scaled time is capped. With a 0.5 s frame, a maximumDeltaTime of 0.1 and a timeScale of
    // 2, deltaTime is 0.2 while unscaledTime gains the full 0.5.
    float capped = std::min(static_cast<float>(dt), m_time.maximumDeltaTime);
    m_time.deltaTime = capped * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    // A running average: 0.010 followed by a delta of 0.020 gives 0.012. The first frame seeds it,
    // which is why frameCount is raised only afterwards.
    m_time.smoothDeltaTime =
        m_time.frameCount == 0 ? m_time.deltaTime : m_time.smoothDeltaTime * 0.8f + m_time.deltaTime * 0.2f;
    m_time.realtimeSinceStartup = now - m_startTime;
    m_time.frameCount++;
}

void App::Tick() {
    UpdateTime();

    // 1. platform events -> input
    if (m_platform) m_platform->PollEvents();
    Input::ProcessFrame();
    RunHooks(FramePhase::AfterInput);

    // 2. work posted from other threads
    MainThread::Drain();

    // 3. scene activations
    SceneManager::ProcessAsyncLoads();

    // 4. Start of new behaviours, then Update
    auto starts = std::move(m_startQueue);
    m_startQueue.clear();
    for (Behaviour* b : starts) {
        if (!b) continue;
        // Cleared even when Start() is skipped below, so a behaviour disabled in the meantime can
        // be queued again at its next activation.
        b->m_startQueued = false;
        if (!b->m_started && b->isActiveAndEnabled()) {
            b->m_started = true;
            b->Start();
        }
    }
    // Behaviours registered during the loop lie beyond n and are left out. Indexing is needed
    // because such a registration may reallocate the vector.
    size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_started && b->isActiveAndEnabled()) b->Update();
    }
    RunHooks(FramePhase::AfterUpdate);

    // 5. routines
    m_routines->Step();

    // 6. LateUpdate, tweens and delayed calls (hooks), async tasks
    n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && b->m_started && b->isActiveAndEnabled()) b->LateUpdate();
    }
    RunHooks(FramePhase::AfterLateUpdate);
    m_tasks->Step();

    // 7. render, end-of-frame waits, deferred destroys, scene replacement
    RunHooks(FramePhase::BeforeRender);
    if (m_platform) m_platform->Render();
    m_routines->StepEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    RunDestroys();
    SceneManager::ProcessPendingLoad();
    // Follows the destroys and the scene change so that the slots they cleared are closed up in
    // the same tick.
    Compact();
    if (m_platform) m_platform->EndFrame();
    m_clock->FrameDone();
}

void App::ActivateScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) return;
    // Everything not persistent goes, with its hooks, before the new scene is built.
    Scene* old = m_activeScene.get();
    while (!old->m_roots.empty()) old->m_roots.back()->DestroyNow();
    // Routines of destroyed behaviours are already stopped; leftovers
    // owned by nobody keep running, as in the common engines.
    auto scene = std::make_unique<Scene>();
    scene->name = m_buildList[buildIndex].name;
    scene->buildIndex = buildIndex;
    scene->m_building = true;
    auto previous = std::move(m_activeScene);
    m_activeScene = std::move(scene);
    previous.reset();
    if (m_buildList[buildIndex].build) m_buildList[buildIndex].build(*m_activeScene);
    m_activeScene->m_building = false;
    m_activeScene->m_loaded = true;
    // A snapshot: waking objects may move to the persistent scene (singletons)
    // and so leave the root list while it is being walked.
    std::vector<GameObject*> roots = m_activeScene->GetRootGameObjects();
    for (GameObject* root : roots)
        if (root->m_scene == m_activeScene.get() && !root->m_parent) root->RefreshActive(true);
    // The old scene is already freed at this point, so listeners get null in its place.
    m_activeSceneChanged.Emit(nullptr, *m_activeScene);
    m_sceneLoaded.Emit(*m_activeScene, LoadSceneMode::Single);
}

void App::SetPaused(bool paused) {
    // Callbacks go out only on a real change, not when the platform repeats the same state.
    if (m_paused == paused) return;
    m_paused = paused;
    for (size_t i = 0; i < m_behaviours.size(); ++i)
        if (Behaviour* b = m_behaviours[i]; b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void App::SetFocused(bool focused) {
    if (m_focused == focused) return;
    m_focused = focused;
    for (size_t i = 0; i < m_behaviours.size(); ++i)
        if (Behaviour* b = m_behaviours[i]; b && b->isActiveAndEnabled()) b->OnApplicationFocus(focused);
}

void App::NotifyQuit() {
    // The destructor calls this as well, so an earlier explicit call must not lead to a second
    // round.
    if (m_quitNotified) return;
    m_quitNotified = true;
    for (size_t i = 0; i < m_behaviours.size(); ++i)
        if (Behaviour* b = m_behaviours[i]; b && b->isActiveAndEnabled()) b->OnApplicationQuit();
}

}  // namespace engine
