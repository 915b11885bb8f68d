/*
 * Tests the object pool and the skeleton animation player without drawing anything. The pool test
 * follows one object through spawn, return and reuse, using counters to tell a reused object from
 * a newly built one. The animation tests advance time by calling Tick directly and compare poses,
 * events and loop counts with values worked out from the small data set in EggData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

using engine::GameObject;
using engine::Pool;
using namespace engine::anim;

namespace {

// Each harness step stands for 0.05 s, which the delayed despawn below depends on.
engine::testing::Harness::Options NoRender() {
    engine::testing::Harness::Options o;
    o.render = false;
    o.step = 0.05;
    return o;
}

// Counts pool hooks and activations separately, so a test can see that reuse triggers both.
struct Counter : engine::Behaviour, engine::IPoolable {
    int spawned = 0, despawned = 0, enabled = 0;
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
    void OnEnable() override { ++enabled; }
};

TEST(Pool, DespawnedObjectsAreReusedByItemName) {
    engine::testing::Harness h(NoRender());
    int built = 0;
    engine::Templates::Register("Test/Tile", [&](GameObject* root) {
        // The builder runs once for each object really made, so this count stays put when one is
        // reused.
        ++built;
        root->AddComponent<Counter>();
    });
    Pool::RegisterItem("TileA", "Test/Tile");
    GameObject* parent = GameObject::Create("Container");

    GameObject* a = Pool::Spawn("TileA", parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "TileA");
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    a->transform()->localPosition = {5, 5, 0};
    Pool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Pool::AvailableCount("TileA"), 1);
    Pool::Despawn(a);  // twice is harmless
    EXPECT_EQ(Pool::AvailableCount("TileA"), 1);

    GameObject* b = Pool::Spawn("TileA", {1, 2, 0}, 0, parent->transform());
    EXPECT_EQ(b, a);  // the same object, back in play
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->transform()->position(), engine::Vector3(1, 2, 0));
    auto* c = b->GetComponent<Counter>();
    // Two spawns and two activations, but one despawn: the repeated Despawn call must not reach
    // the hook again.
    EXPECT_EQ(c->spawned, 2);
    EXPECT_EQ(c->despawned, 1);
    EXPECT_EQ(c->enabled, 2);

    // The only object made so far is in play, so the pool has to build another.
    GameObject* second = Pool::Spawn("TileA", parent->transform());
    EXPECT_NE(second, b);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(Pool::SpawnedCount("TileA"), 2);

    // A delayed return, and an object the pool never made is destroyed.
    Pool::Despawn(second, 0.2f);
    // One step is 0.05 s of the 0.2 s delay, so the object is still out; the further 0.3 s passes
    // the deadline.
    h.Step();
    EXPECT_TRUE(Pool::IsSpawned(second));
    h.RunFor(0.3);
    EXPECT_FALSE(Pool::IsSpawned(second));
    GameObject* stranger = GameObject::Create("Stranger");
    Pool::Despawn(stranger);
    EXPECT_TRUE(stranger->IsDestroyRequested());
    EXPECT_EQ(Pool::Spawn("Unknown/Item"), nullptr);
}

// The "bad" entry has text for its duration and an unknown property; loading must survive both,
// with the duration becoming 0.
std::shared_ptr<SkeletonData> EggData() {
    return SkeletonData::FromJson(R"({
      "skins": {"red": {"egg": "Missing/sprite"}},
      "animations": {
        "open": {"duration": 1.0,
                 "events": [{"name": "open", "time": 0.3}, {"name": "Reward", "time": 0.8, "int": 7}],
                 "timelines": [{"bone": "egg", "property": "scale", "keys": [[0, 1], [0.5, 2], [1, 1]]},
                               {"bone": "egg", "property": "y", "keys": [[0, 0], [1, 100]]}]},
        "idle": {"duration": 0.5},
        "bob": {"duration": 1.2},
        "bad": {"duration": "long", "timelines": [{"bone": "egg", "property": "wobble", "keys": [[0, 1]]}]}
      }})");
}

TEST(SkeletonAnimation, TracksQueueLoopAndReportEventsAndCompletion) {
    engine::testing::Harness h(NoRender());
    GameObject* root = GameObject::Create("Egg");
    GameObject* egg = GameObject::Create("egg", root->transform());
    egg->transform()->localPosition = {0, 10, 0};
    auto* anim = root->AddComponent<SkeletonAnimation>();
    anim->skeletonData = EggData();
    ASSERT_TRUE(anim->skeletonData);
    EXPECT_FLOAT_EQ(anim->skeletonData->FindAnimation("bad")->duration, 0);  // bad values fall back
    anim->Initialize();

    std::vector<std::string> log;
    auto entry = anim->state().SetAnimation(0, "open", false);
    ASSERT_TRUE(entry);
    // This listener hears only the "open" entry, while Complete below is connected on the state
    // and hears each entry that finishes.
    entry->Event.Connect(nullptr, [&](TrackEntry&, const SkeletonEvent& e) { log.push_back(e.name + std::to_string(e.intValue)); });
    anim->state().Complete.Connect(nullptr, [&](TrackEntry& t) { log.push_back("complete:" + t.animationName); });
    anim->state().AddAnimation(0, "idle", true, 0);

    anim->Tick(0.5f);
    // At 0.5 s the scale sits on its middle key, 2, and y is halfway from 0 to 100, added to the
    // setup position.
    EXPECT_FLOAT_EQ(egg->transform()->localScale.x, 2);
    EXPECT_FLOAT_EQ(egg->transform()->localPosition.y, 60);  // setup 10 + 50
    EXPECT_EQ(log, (std::vector<std::string>{"open0"}));
    anim->Tick(0.6f);  // passes the reward event and the end; idle starts with 0.1 s done
    EXPECT_EQ(log, (std::vector<std::string>{"open0", "Reward7", "complete:open"}));
    EXPECT_EQ(anim->state().GetCurrent(0)->animationName, "idle");
    EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(egg->transform()->localPosition.y, 10);  // back to setup: idle moves nothing

    anim->Tick(1.0f);  // idle loops twice
    // Idle had 0.1 s done, so another 1.0 s takes it to 1.1 s, past the ends at 0.5 and 1.0.
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete:idle"), 2);

    // Frozen by its time scale, nothing advances.
    anim->state().GetCurrent(0)->timeScale = 0;
    float t = anim->state().GetCurrent(0)->trackTime;
    anim->Tick(1.0f);
    EXPECT_FLOAT_EQ(anim->state().GetCurrent(0)->trackTime, t);

    // An unknown animation name yields an empty entry rather than a track that plays nothing.
    EXPECT_FALSE(anim->state().SetAnimation(1, "missing", false));
    anim->SetSkin("red");
    EXPECT_EQ(anim->skinName(), "red");
}

TEST(SkeletonAnimation, ALoopWhoseLengthIsNotExactInBinaryKeepsMoving) {
    // 1.2 s cannot be written exactly in binary; the loop walk once stalled
    // for good at t = 7.2.
    engine::testing::Harness h(NoRender());
    GameObject* root = GameObject::Create("Cat");
    auto* anim = root->AddComponent<SkeletonAnimation>();
    anim->skeletonData = EggData();
    anim->Initialize();
    int completes = 0;
    anim->state().Complete.Connect(nullptr, [&](TrackEntry&) { ++completes; });
    ASSERT_TRUE(anim->state().SetAnimation(0, "bob", true));
    for (int i = 0; i < 600; ++i) anim->Tick(1.0f / 60.0f);  // 10 s
    // 10 s divided by 1.2 s is 8.33, so eight loops are complete. A stall at 7.2 s would leave the
    // count near six.
    EXPECT_EQ(completes, 8);
}

}  // namespace
