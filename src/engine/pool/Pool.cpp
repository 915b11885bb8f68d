/*
 * Recycles game objects by item name. Spawn takes the last object on the item's free list, or
 * builds one from its template when none is usable; Despawn switches the object off, parks it
 * under the "[Pool]" container and puts it back on that list. The tracked map, keyed by instance
 * id, records which item an object belongs to and whether it is in play. The shared state has no
 * lock, so calls must not overlap across threads.
 */
#include "engine/pool/Pool.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

struct Tracked {
    std::string item;
    // Reads as null once the object has died, which is how Prune and the queries recognise a dead
    // record.
    Ref<GameObject> obj;
    bool spawned = false;
};

struct State {
    std::map<std::string, std::string> paths;  // item -> template path
    std::map<std::string, std::vector<Ref<GameObject>>> free;
    std::unordered_map<uint64_t, Tracked> tracked;
    Ref<GameObject> container;
};
State& S() {
    static State s;
    return s;
}

const std::string& PathOf(const std::string& item) {
    auto it = S().paths.find(item);
    return it == S().paths.end() ? item : it->second;
}

Transform* Container() {
    State& s = S();
    if (!s.container) {
        GameObject* go = GameObject::Create("[Pool]");
        Object::DontDestroyOnLoad(go);
        s.container = go;
    }
    return s.container->transform();
}

// Walks the object and its descendants with an explicit stack; an object's own components hear
// before those of its children. The cast is needed because IPoolable is not itself a Component.
void Notify(GameObject* go, bool spawned) {
    std::vector<Component*> comps;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components())
            if (auto* p = dynamic_cast<IPoolable*>(c.get())) spawned ? p->OnSpawned() : p->OnDespawned();
        for (auto& child : g->children()) stack.push_back(child.get());
    }
}

void Prune() {
    // Objects that died with their scene leave the books.
    std::erase_if(S().tracked, [](const auto& kv) { return !kv.second.obj; });
}

// `active` doubles as the spawned flag in the record: Preload passes false, Spawn passes true.
GameObject* Build(const std::string& item, Transform* parent, bool active) {
    GameObject* go = Templates::Instantiate(PathOf(item), parent, active);
    if (!go) return nullptr;
    go->name = item;
    S().tracked[go->GetInstanceID()] = {item, go, active};
    return go;
}

}  // namespace

void Pool::RegisterItem(const std::string& item, const std::string& path, int preload) {
    S().paths[item] = path.empty() ? item : path;
    if (preload > 0) Preload(item, preload);
}

void Pool::Preload(const std::string& item, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* go = Build(item, Container(), false);
        // The same template would fail again, so the rest of the count is given up; objects
        // already built stay available.
        if (!go) return;
        S().free[item].push_back(go);
    }
}

GameObject* Pool::Spawn(const std::string& item, Transform* parent) {
    State& s = S();
    auto& list = s.free[item];
    while (!list.empty()) {
        GameObject* go = list.back().Get();
        list.pop_back();
        // A parked object may have died or be due for destruction. It is dropped from the list and
        // the next one is tried.
        if (!go || go->IsDestroyRequested()) continue;
        auto it = s.tracked.find(go->GetInstanceID());
        if (it == s.tracked.end()) continue;
        go->transform()->SetParent(parent, false);
        go->transform()->localPosition = Vector3::zero();
        go->transform()->localRotation = 0;
        it->second.spawned = true;
        go->SetActive(true);
        Notify(go, true);
        return go;
    }
    // The scan of the whole map is paid only when an object has to be built, so reuse stays cheap
    // while dead records still cannot pile up from build to build.
    Prune();
    GameObject* go = Build(item, parent, true);
    if (go) Notify(go, true);
    return go;
}

GameObject* Pool::Spawn(const std::string& item, Vector3 position, float rotation, Transform* parent) {
    GameObject* go = Spawn(item, parent);
    if (!go) return nullptr;
    // Spawn has already called OnSpawned, so that hook does not yet see this position or rotation.
    go->transform()->SetPosition(position);
    Transform* p = go->transform()->parent();
    // Turns the world rotation into a local one: 90 degrees under a parent at 30 is stored as 60.
    go->transform()->localRotation = rotation - (p ? p->rotation() : 0);
    return go;
}

void Pool::Despawn(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        Tween::DelayedCall(obj, delay, [obj] { Despawn(obj, 0); });
        return;
    }
    State& s = S();
    auto it = s.tracked.find(obj->GetInstanceID());
    if (it == s.tracked.end() || !it->second.obj) {
        Log::Warning("Despawning '" + obj->name + "', which the pool did not make: destroyed instead");
        Object::Destroy(obj);
        return;
    }
    if (!it->second.spawned) return;  // already back in the pool
    // Cleared before the hooks run, so a Despawn of the same object from inside OnDespawned
    // returns at the check above and cannot list it twice. The hooks run while the object is still
    // active and under its old parent.
    it->second.spawned = false;
    Notify(obj, false);
    obj->SetActive(false);
    obj->transform()->SetParent(Container(), false);
    s.free[it->second.item].push_back(obj);
}

bool Pool::IsSpawned(const GameObject* obj) {
    if (!obj) return false;
    auto it = S().tracked.find(obj->GetInstanceID());
    return it != S().tracked.end() && it->second.obj && it->second.spawned;
}

bool Pool::IsPooled(const GameObject* obj) {
    if (!obj) return false;
    auto it = S().tracked.find(obj->GetInstanceID());
    return it != S().tracked.end() && it->second.obj;
}

int Pool::SpawnedCount(const std::string& item) {
    int n = 0;
    for (auto& [id, t] : S().tracked)
        if (t.item == item && t.obj && t.spawned) ++n;
    return n;
}

int Pool::AvailableCount(const std::string& item) {
    int n = 0;
    for (auto& r : S().free[item])
        if (r && !r->IsDestroyRequested()) ++n;
    return n;
}

void Pool::DespawnAll() {
    // Collected first because Despawn runs OnDespawned hooks, and a hook that spawns could add to
    // the map while it is being walked.
    std::vector<GameObject*> live;
    for (auto& [id, t] : S().tracked)
        if (t.obj && t.spawned) live.push_back(t.obj.Get());
    for (GameObject* go : live) Despawn(go);
}

void Pool::Clear() {
    State& s = S();
    for (auto& [item, list] : s.free)
        for (auto& r : list)
            if (GameObject* go = r.Get()) Object::Destroy(go);
    s.free.clear();
    // Objects in play are left alive but lose their records, so a later Despawn of one treats it
    // as foreign and destroys it.
    s.tracked.clear();
}

}  // namespace engine
