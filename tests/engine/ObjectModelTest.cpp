/*
 * Checks object lifecycle hooks, deferred destruction, transforms, scene loading and the clock by
 * stepping a headless engine frame by frame. Probe components write their hook calls to a shared
 * log, and many tests compare that log with an exact sequence, so an extra, missing or reordered
 * call fails them. Activation hooks run inside SetActive, while Start, the updates, destruction
 * and scene loads need a Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Shared by the tests in this file, so SetUp empties it before each one. Tests also clear it
// midway to leave setup calls out of a comparison.
std::vector<std::string> g_log;

class Probe : public Behaviour {
public:
    std::string tag;
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override { g_log.push_back(tag + ".Update"); }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

// Returns a probe whose tag is already set when its first hook logs. The object gets its own
// earlier active flag back, so one that was switched off stays off, and one under an inactive
// parent logs nothing until that parent is activated.
Probe* AddProbe(GameObject* go, const std::string& tag) {
    // Name the probe before Awake runs: build inactive, then switch on.
    bool was = go->activeSelf();
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->tag = tag;
    go->SetActive(was);
    return p;
}

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // GoogleTest builds a new fixture for each test, so each one starts with its own harness.
    engine::testing::Harness h{{.render = false}};
};
}  // namespace

TEST_F(ObjectModel, LifecycleRunsInTheEngineOrder) {
    auto* go = GameObject::Create("a");
    AddProbe(go, "a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    h.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    // Toggling between frames logs OnDisable and OnEnable at once, ahead of the next frame's
    // updates.
    go->SetActive(false);
    go->SetActive(true);
    h.Step();
    // Start and Awake never run twice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectModel, InactiveObjectsWakeWhenFirstActivated) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    AddProbe(child, "c");
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(ObjectModel, DestroyIsDeferredAndRefsTestFalseAfterwards) {
    auto* go = GameObject::Create("x");
    AddProbe(go, "x");
    auto* child = GameObject::Create("child", go->transform());
    Ref<GameObject> ref(go), childRef(child);
    h.Step();
    g_log.clear();
    // Destroy is called between two steps, so the whole next frame still runs for the object
    // before it is removed. The child was never passed to Destroy; it goes with its parent.
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still here until the end of the frame
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // It still lives through the rest of the frame, then goes with its hooks.
    EXPECT_EQ(g_log, (std::vector<std::string>{"x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(ObjectModel, DelayedDestroyWaitsForScaledTime) {
    auto* go = GameObject::Create("x");
    Ref<GameObject> ref(go);
    h.Step();
    Object::Destroy(go, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s brings the total to 0.6 and passes it.
    h.RunFor(0.4);
    EXPECT_TRUE(ref);
    h.RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, FindObjectsOfTypeSkipsInactiveAndKeepsCreationOrder) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    AddProbe(a, "a");
    AddProbe(b, "b");
    AddProbe(c, "c");
    b->SetActive(false);
    auto found = FindObjectsOfType<Probe>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->tag, "a");
    EXPECT_EQ(found[1]->tag, "c");
    // Passing true includes the inactive b, which the default call leaves out.
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 3u);
}

TEST_F(ObjectModel, TransformHierarchyComposesPositionAndScale) {
    auto* parent = GameObject::Create("p");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localScale = {2, 2, 1};
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->localPosition = {1, 1, 0};
    // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 =
    // 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child->transform()->position(), Vector3(12, 2, 0));
    EXPECT_EQ(child->transform()->lossyScale(), Vector3(2, 2, 1));
    // Reparenting to the root keeps the world position.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(child->transform()->position(), Vector3(12, 2, 0));
    // The local scale takes over the factor the parent used to supply, so the world size is kept
    // too.
    EXPECT_EQ(child->transform()->localScale, Vector3(2, 2, 1));
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(ObjectModel, PersistentObjectsSurviveSceneLoads) {
    SceneManager::SetBuildList({{"A", [](Scene&) { AddProbe(GameObject::Create("inA"), "inA"); }},
                                {"B", [](Scene&) {}}});
    SceneManager::LoadScene(0);
    h.Step();
    auto* keeper = GameObject::Create("keeper");
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    // Held as a Ref because the load destroys the probe; a Ref then tests false, where a raw
    // pointer would dangle.
    Ref<Probe> inA(FindObjectOfType<Probe>());
    ASSERT_TRUE(inA);
    SceneManager::LoadScene(1);
    h.Step();
    EXPECT_FALSE(inA);
    EXPECT_TRUE(keep);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "B");
}

TEST_F(ObjectModel, SceneObjectsWakeTogetherAfterTheBuilder) {
    // The builder wires fields after AddComponent; Awake must see them.
    std::string seen;
    // Awake writes through out without a null check, so the builder must have assigned it by then.
    // Unlike AddProbe, the builder adds this component to an active object, and it is the load
    // that holds Awake back until the builder has returned.
    struct Wired : Behaviour {
        std::string* out = nullptr;
        std::string value;
        void Awake() override { *out = value; }
    };
    SceneManager::SetBuildList({{"S", [&](Scene&) {
                                     auto* w = GameObject::Create("w")->AddComponent<Wired>();
                                     w->out = &seen;
                                     w->value = "wired";
                                 }}});
    SceneManager::LoadScene(0);
    h.Step();
    EXPECT_EQ(seen, "wired");
}

TEST_F(ObjectModel, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    int loaded = 0;
    SceneManager::SetBuildList({{"Start", nullptr}, {"Next", nullptr}});
    SceneManager::sceneLoaded().Connect(nullptr, [&](Scene& s, LoadSceneMode) {
        // Counts loads of Next alone, so activation of another scene cannot disturb the result.
        if (s.name == "Next") ++loaded;
    });
    auto op = SceneManager::LoadSceneAsync(1);
    // Must be cleared before the first step, or the load could finish. Ten frames then pass with
    // progress stopped at 0.9 and sceneLoaded not raised for Next.
    op->allowSceneActivation = false;
    h.Step(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(loaded, 0);
    op->allowSceneActivation = true;
    // One frame is enough to activate the scene once the hold is lifted.
    h.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);
}

TEST_F(ObjectModel, TimeFollowsTheFixedClockAndTimeScale) {
    h.Step();  // the first frame has no elapsed time
    // Sixty steps of 1/60 s make one second.
    h.Step(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    Time::SetTimeScale(0);
    h.Step(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
    // 1 + 60 + 60 frames: the count goes on while scaled time stands still.
    EXPECT_EQ(Time::frameCount(), 121);
}

TEST_F(ObjectModel, LongFramesAreCappedForScaledTimeOnly) {
    h.Step();
    // Adds 2 s on top of the step's own 1/60 s. The step before it uses up the first frame, which
    // would report no elapsed time.
    h.clock().Advance(2.0);
    h.Step();
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-5);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0 + 1.0 / 60, 1e-4);
}

// Mover is the first root and leaves the scene during its own Awake. If waking walked the live
// root list by index, next would slide into the freed slot and be passed over.
TEST_F(ObjectModel, AnObjectThatMovesToThePersistentSceneOnWakeDoesNotHideTheNextRoot) {
    struct Mover : Behaviour {
        void Awake() override { Object::DontDestroyOnLoad(gameObject()); }
    };
    SceneManager::SetBuildList({{"S", [](Scene&) {
                                     GameObject::Create("mover")->AddComponent<Mover>();
                                     AddProbe(GameObject::Create("next"), "next");
                                 }}});
    SceneManager::LoadScene(0);
    // The first step loads the scene and wakes its objects, and the second runs their first frame,
    // so Start and Update each appear once.
    h.Step(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"next.Awake", "next.OnEnable", "next.Start", "next.Update",
                                               "next.LateUpdate"}));
}
