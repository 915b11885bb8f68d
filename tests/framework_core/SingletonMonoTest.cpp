/*
 * Checks the lifecycle of a component type that keeps one instance per engine run: creation on
 * first use, removal of later copies, recreation after destruction and survival across scene
 * loads. Tests run inside an engine harness and count hook calls in two globals. Destruction takes
 * effect at the end of a frame, so tests step the harness before checking that an object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "framework/core/SingletonMono.h"

using namespace Quofen;

namespace {

// Globals rather than members, since the counts span several instances; SetUp zeroes them for each
// fixture test.
int g_inits = 0;
int g_enables = 0;

class ScoreKeeper : public SingletonMono<ScoreKeeper> {
public:
    static constexpr const char* TYPE_NAME = "ScoreKeeper";
    int state = 0;
    void OnEnable() override { ++g_enables; }

protected:
    void InitSingleton() override { ++g_inits; }
};

class Singleton : public ::testing::Test {
protected:
    void SetUp() override {
        g_inits = 0;
        g_enables = 0;
    }
    engine::testing::Harness harness;
};

TEST_F(Singleton, FirstUseCreatesAPersistentObjectNamedAfterTheType) {
    ScoreKeeper* keeper = ScoreKeeper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->gameObject()->name, "ScoreKeeper");
    EXPECT_EQ(keeper->gameObject()->scene(), engine::SceneManager::persistentScene());
    EXPECT_EQ(g_inits, 1);

    harness.Step(3);
    EXPECT_EQ(ScoreKeeper::Instance(), keeper);
    EXPECT_EQ(g_inits, 1);
    EXPECT_EQ(engine::FindObjectsOfType<ScoreKeeper>().size(), 1u);
}

TEST_F(Singleton, ALaterCopyDestroysItsOwnObjectAndDoesNothingElse) {
    auto* firstObject = engine::GameObject::Create("first");
    ScoreKeeper* first = firstObject->AddComponent<ScoreKeeper>();
    auto* copyObject = engine::GameObject::Create("copy");
    // This reference turns false once the object is destroyed, which a raw pointer could not tell.
    engine::Ref<engine::GameObject> copyRef(copyObject);
    copyObject->AddComponent<ScoreKeeper>();

    EXPECT_EQ(ScoreKeeper::Instance(), first);
    EXPECT_EQ(g_inits, 1);
    // The copy ran neither hook: both counts still come from the first instance alone.
    EXPECT_EQ(g_enables, 1);
    harness.Step();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(ScoreKeeper::Instance(), first);
    EXPECT_EQ(firstObject->name, "first");
}

TEST_F(Singleton, ADestroyedInstanceCountsAsNoneAndIsRecreated) {
    ScoreKeeper* old = ScoreKeeper::Instance();
    old->state = 7;
    engine::Ref<ScoreKeeper> oldRef(old);
    engine::Object::Destroy(old->gameObject());

    // Already gone for Instance, though its object lives to the end of the frame.
    ScoreKeeper* fresh = ScoreKeeper::Instance();
    // The old object is still in memory here, so the new instance cannot happen to share its
    // address.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->state, 0);
    EXPECT_EQ(g_inits, 2);
    harness.Step();
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(ScoreKeeper::Instance(), fresh);
}

TEST_F(Singleton, SceneCopiesMeetTheSurvivorAcrossLoads) {
    auto placeKeeper = [](engine::Scene&) { engine::GameObject::Create("placed")->AddComponent<ScoreKeeper>(); };
    // The second scene places two more keepers, and both must give way to the one that came
    // through the load.
    engine::SceneManager::SetBuildList({{"First", placeKeeper}, {"Second", [&](engine::Scene& s) {
                                             placeKeeper(s);
                                             placeKeeper(s);
                                         }}});
    engine::SceneManager::LoadScene(0);
    harness.Step(2);
    ScoreKeeper* survivor = ScoreKeeper::Instance();
    ASSERT_EQ(survivor->gameObject()->name, "placed");
    survivor->state = 42;

    engine::SceneManager::LoadScene(1);
    harness.Step(2);
    EXPECT_EQ(ScoreKeeper::Instance(), survivor);
    EXPECT_EQ(survivor->state, 42);
    EXPECT_EQ(g_inits, 1);
    EXPECT_EQ(g_enables, 1);
    EXPECT_EQ(engine::FindObjectsOfType<ScoreKeeper>().size(), 1u);
}

TEST_F(Singleton, AnObjectMadeWhileASceneBuildsRegistersWhenItWakes) {
    ScoreKeeper* during = nullptr;
    // Instance is called inside the build callback, before the new object has woken; the later
    // call must return that same object and not make a second.
    engine::SceneManager::SetBuildList({{"Only", [&](engine::Scene&) { during = ScoreKeeper::Instance(); }}});
    engine::SceneManager::LoadScene(0);
    harness.Step(2);
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(ScoreKeeper::Instance(), during);
    EXPECT_EQ(during->gameObject()->scene(), engine::SceneManager::persistentScene());
    EXPECT_EQ(g_inits, 1);
}

TEST(SingletonPerApp, EachEngineRunHasItsOwnInstances) {
    // Declared outside the block so that it outlives the first engine run and can show that its
    // instance ended with it.
    engine::Ref<ScoreKeeper> earlier;
    {
        engine::testing::Harness first;
        earlier = ScoreKeeper::Instance();
    }
    EXPECT_FALSE(earlier);
    engine::testing::Harness second;
    EXPECT_NE(ScoreKeeper::Instance(), nullptr);
}

}  // namespace
