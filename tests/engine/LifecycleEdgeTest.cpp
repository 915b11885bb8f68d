#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

// Keeps a registry of live members the way managers keep lists of their
// widgets: in on enable, out on disable. A member that skips OnDisable
// leaves a dangling pointer behind.
std::vector<Behaviour*> g_registry;

class Member : public Behaviour {
public:
    std::string tag;
    void OnEnable() override {
        g_log.push_back(tag + ".OnEnable");
        g_registry.push_back(this);
    }
    void OnDisable() override {
        g_log.push_back(tag + ".OnDisable");
        std::erase(g_registry, this);
    }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

Member* AddMember(GameObject* go, const std::string& tag) {
    go->SetActive(false);
    auto* m = go->AddComponent<Member>();
    m->tag = tag;
    go->SetActive(true);
    return m;
}

class LifecycleEdges : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        g_registry.clear();
    }
    void TearDown() override { g_registry.clear(); }
    engine::testing::Harness h{{.render = false}};
};

size_t IndexOf(const std::string& entry) {
    return static_cast<size_t>(std::find(g_log.begin(), g_log.end(), entry) - g_log.begin());
}

}  // namespace

// Whatever order the destroys were asked in, every member that was enabled
// is disabled before it is destroyed.
TEST_F(LifecycleEdges, EveryDestroyedMemberIsDisabledFirst) {
    struct Case {
        const char* what;
        bool childFirst;
        bool deactivateParent;
    };
    const std::vector<Case> cases = {
        {"parent then child", false, false},
        {"child then parent", true, false},
        {"child, then parent switched off, then parent", true, true},
    };
    for (const auto& c : cases) {
        g_log.clear();
        auto* parent = GameObject::Create("parent");
        auto* child = GameObject::Create("child", parent->transform());
        AddMember(parent, "p");
        AddMember(child, "c");
        h.Step();
        g_log.clear();
        if (c.childFirst) Object::Destroy(child);
        if (c.deactivateParent) parent->SetActive(false);
        Object::Destroy(parent);
        if (!c.childFirst) Object::Destroy(child);
        h.Step();
        EXPECT_TRUE(g_registry.empty()) << c.what;
        EXPECT_LT(IndexOf("c.OnDisable"), IndexOf("c.OnDestroy")) << c.what;
        EXPECT_LT(IndexOf("p.OnDisable"), IndexOf("p.OnDestroy")) << c.what;
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.OnDestroy"), 1) << c.what;
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.OnDisable"), 1) << c.what;
    }
}

TEST_F(LifecycleEdges, ATemplateBuilderMayRegisterTemplatesWhileItRuns) {
    // The builder re-registers its own path (lazy registration of shared
    // parts); the builder that is running must stay intact until it returns.
    std::string captured = "still here";
    std::string seen;
    Templates::Register("Test/SelfRegistering", [captured, &seen](GameObject*) {
        Templates::Register("Test/SelfRegistering", [](GameObject*) {});
        seen = captured;
    });
    ASSERT_NE(Templates::Instantiate("Test/SelfRegistering"), nullptr);
    EXPECT_EQ(seen, "still here");
}

// A finger lifted and put down again between two frames is two touches: the
// first one's end is reported before the second one begins.
TEST_F(LifecycleEdges, AReleaseAndPressBetweenTwoFramesKeepsBothPhases) {
    h.TouchDown(0, {5, 5});
    h.Step();
    h.Step();
    ASSERT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    h.TouchUp(0, {5, 5});
    h.TouchDown(0, {7, 7});
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 5));
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(7, 7));
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(LifecycleEdges, TwoTapsWithinOneFrameAreBothSeen) {
    h.TouchDown(0, {1, 1});
    h.TouchUp(0, {1, 1});
    h.TouchDown(0, {2, 2});
    h.TouchUp(0, {2, 2});
    std::vector<std::pair<TouchPhase, float>> seen;
    for (int i = 0; i < 5; ++i) {
        h.Step();
        if (Input::touchCount() == 1) seen.push_back({Input::GetTouch(0).phase, Input::GetTouch(0).position.x});
    }
    const std::vector<std::pair<TouchPhase, float>> expected = {
        {TouchPhase::Began, 1}, {TouchPhase::Ended, 1}, {TouchPhase::Began, 2}, {TouchPhase::Ended, 2}};
    EXPECT_EQ(seen, expected);
}

namespace {
// Holds a background load for as long as it lives, like a loading screen
// waiting for its minimum time.
class HoldingLoader : public Behaviour {
public:
    void Start() override { StartRoutine(Hold()); }
    Routine Hold() {
        auto op = SceneManager::LoadSceneAsync("Held");
        op->allowSceneActivation = false;
        while (true) co_await NextFrame{};
    }
};
}  // namespace

TEST_F(LifecycleEdges, AHeldLoadNobodyCanReleaseDoesNotBlockLaterLoads) {
    SceneManager::SetBuildList({{"Loading", [](Scene&) { GameObject::Create("loader")->AddComponent<HoldingLoader>(); }},
                                {"Held", nullptr},
                                {"Home", nullptr},
                                {"Next", nullptr}});
    SceneManager::LoadScene(0);
    h.Step(5);
    // The loading scene is left another way; its held operation has no holder now.
    SceneManager::LoadScene("Home");
    h.Step();
    ASSERT_EQ(SceneManager::GetActiveScene()->name, "Home");

    auto next = SceneManager::LoadSceneAsync("Next");
    ASSERT_TRUE(next);
    h.Step(10);
    EXPECT_TRUE(next->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Next");

    // A held operation that someone still holds keeps its place in the queue.
    auto held = SceneManager::LoadSceneAsync("Held");
    held->allowSceneActivation = false;
    auto after = SceneManager::LoadSceneAsync("Home");
    h.Step(10);
    EXPECT_FALSE(after->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Next");
    held->allowSceneActivation = true;
    h.Step(10);
    EXPECT_TRUE(held->isDone);
    EXPECT_TRUE(after->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Home");
}
