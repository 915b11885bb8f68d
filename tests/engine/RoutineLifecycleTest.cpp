/*
 * Runs routines on real behaviours inside a harness that does not render, and checks when the
 * engine ends them: on deactivation, on destruction of their object and on a change of scene. Each
 * test builds its objects, starts a routine, moves the harness forward in game time and then reads
 * counters or fields the routine left behind. The last test follows a whole scene change, where
 * one behaviour outlives its scene and the other goes with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
class Counter : public Behaviour {
public:
    int ticks = 0;
    Routine CountEvery(double seconds) {
        while (true) {
            co_await WaitForSeconds(seconds);
            ++ticks;
        }
    }
};
}  // namespace

TEST(BehaviourRoutines, RunOnTheFixedClockAndStopWhenTheObjectIsDeactivated) {
    engine::testing::Harness h{{.render = false}};
    auto* go = GameObject::Create("counter");
    auto* c = go->AddComponent<Counter>();
    c->StartRoutine(c->CountEvery(0.2));
    h.Step();
    // Waits of 0.2 s fit five times into 1.0 s, so ticks reaches 5.
    h.RunFor(1.0);
    EXPECT_EQ(c->ticks, 5);
    go->SetActive(false);
    // A routine that was only paused would go on from here and reach about 10 ticks in the next
    // second.
    go->SetActive(true);
    h.RunFor(1.0);
    EXPECT_EQ(c->ticks, 5);  // stopped for good, not paused
}

TEST(BehaviourRoutines, StopWhenTheBehaviourIsDestroyed) {
    engine::testing::Harness h{{.render = false}};
    auto* go = GameObject::Create("counter");
    auto* c = go->AddComponent<Counter>();
    c->StartRoutine(c->CountEvery(0.1));
    Object::Destroy(go);
    h.RunFor(0.5);  // the frame of the routine's owner is gone: nothing may touch it
    // c must not be read once its object is destroyed, so the check searches by type instead.
    EXPECT_EQ(FindObjectOfType<Counter>(), nullptr);
}

TEST(BehaviourRoutines, CannotStartOnAnInactiveObject) {
    engine::testing::Harness h{{.render = false}};
    auto* go = GameObject::Create("counter");
    auto* c = go->AddComponent<Counter>();
    go->SetActive(false);
    // The start is refused rather than put off: 0.5 s on the active object would have room for
    // about five ticks, yet none come.
    c->StartRoutine(c->CountEvery(0.1));
    go->SetActive(true);
    h.RunFor(0.5);
    EXPECT_EQ(c->ticks, 0);
}

namespace {
// Kept outside Spinner because the count is read after the component has been destroyed with its
// scene.
int g_spins = 0;

class Spinner : public Behaviour {
public:
    void Start() override { StartRoutine(Spin()); }
    Routine Spin() {
        while (true) {
            co_await WaitForSeconds(0.1);
            ++g_spins;
        }
    }
};

// The loading screen's pattern: load the next scene in the background, hold
// it at 0.9 for a while, then let it in and carry on once it is there.
class Loader : public Behaviour {
public:
    // The starting values differ from what the test expects, so a routine that never gets this far
    // fails the checks.
    float heldProgress = -1;
    bool heldDone = true;
    std::string sceneWhileHeld;
    int allowedAtFrame = -1;
    int doneAtFrame = -1;
    std::string sceneWhenDone;

    // The routine belongs to this component. Without this call it would be destroyed together with
    // the "Loading" scene, and nothing after the WaitUntil would run.
    void Awake() override { Object::DontDestroyOnLoad(gameObject()); }
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Home");
        // Must be set before the first co_await, or the load could let "Home" in during the 0.5 s
        // wait.
        op->allowSceneActivation = false;
        co_await WaitForSeconds(0.5);
        heldProgress = op->progress;
        heldDone = op->isDone;
        sceneWhileHeld = SceneManager::GetActiveScene()->name;
        allowedAtFrame = Time::frameCount();
        op->allowSceneActivation = true;
        auto letIn = [op] { return op->isDone; };
        co_await WaitUntil(letIn);
        doneAtFrame = Time::frameCount();
        sceneWhenDone = SceneManager::GetActiveScene()->name;
    }
};
}  // namespace

TEST(BehaviourRoutines, ALoadingRoutineHoldsTheNextSceneThenLetsItIn) {
    // The global keeps its value between tests and repeated runs in one process.
    g_spins = 0;
    engine::testing::Harness h{{.render = false}};
    SceneManager::SetBuildList({{"Loading",
                                 [](Scene&) {
                                     GameObject::Create("loader")->AddComponent<Loader>();
                                     GameObject::Create("spinner")->AddComponent<Spinner>();
                                 }},
                                {"Home", [](Scene&) { GameObject::Create("home"); }}});
    SceneManager::LoadScene(0);
    h.Step();
    // A Ref turns false when its object is destroyed, which the checks below rely on; a raw
    // pointer would dangle after the scene change.
    Ref<Loader> loader(FindObjectOfType<Loader>());
    Ref<Spinner> spinner(FindObjectOfType<Spinner>());
    ASSERT_TRUE(loader && spinner);

    ASSERT_TRUE(h.RunUntil([&] { return loader->doneAtFrame > 0; }, 2.0));
    EXPECT_FLOAT_EQ(loader->heldProgress, 0.9f);
    EXPECT_FALSE(loader->heldDone);
    EXPECT_EQ(loader->sceneWhileHeld, "Loading");
    // Let in during one frame's routines, active from the next frame on.
    EXPECT_EQ(loader->doneAtFrame, loader->allowedAtFrame + 1);
    EXPECT_EQ(loader->sceneWhenDone, "Home");
    // The scene's own routines went with it; about 0.5 s of them ran.
    EXPECT_FALSE(spinner);
    // 0.5 s of 0.1 s waits gives about 5 spins; one more or less allows for where the frames fall.
    EXPECT_GE(g_spins, 4);
    EXPECT_LE(g_spins, 6);
    const int spins = g_spins;
    h.RunFor(0.5);
    EXPECT_EQ(g_spins, spins);
    EXPECT_TRUE(loader);
}
