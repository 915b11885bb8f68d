#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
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
    h.RunFor(1.0);
    EXPECT_EQ(c->ticks, 5);
    go->SetActive(false);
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
    EXPECT_EQ(FindObjectOfType<Counter>(), nullptr);
}

TEST(BehaviourRoutines, CannotStartOnAnInactiveObject) {
    engine::testing::Harness h{{.render = false}};
    auto* go = GameObject::Create("counter");
    auto* c = go->AddComponent<Counter>();
    go->SetActive(false);
    c->StartRoutine(c->CountEvery(0.1));
    go->SetActive(true);
    h.RunFor(0.5);
    EXPECT_EQ(c->ticks, 0);
}
