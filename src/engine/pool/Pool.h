#pragma once
// The object pool: items are spawned and despawned by item name. An item
// is built by the template registered under its path (the item name unless
// registered otherwise); a despawned object is switched off and kept for the
// next Spawn of that name, so hot paths (tiles, effects, cells) do not build
// objects while playing. Objects that die (their scene unloads) simply drop
// out of the pool.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Components that want to know when their object leaves or re-enters play.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

class Pool {
public:
    // templatePath empty: the item name is the template path. preload objects
    // are built now, switched off.
    static void RegisterItem(const std::string& itemName, const std::string& templatePath = "", int preload = 0);
    static void Preload(const std::string& itemName, int count);

    // Null (with a log line) when no template builds the item.
    static GameObject* Spawn(const std::string& itemName, Transform* parent = nullptr);
    // At a world position and rotation (degrees about z).
    static GameObject* Spawn(const std::string& itemName, Vector3 position, float rotation, Transform* parent = nullptr);
    template <class T>
    static T* Spawn(const std::string& itemName, Transform* parent = nullptr);

    // Returns obj to its item's pool (after delay seconds of scaled time).
    // An object the pool did not make is destroyed instead.
    static void Despawn(GameObject* obj, float delay = 0);
    static bool IsSpawned(const GameObject* obj);
    static bool IsPooled(const GameObject* obj);
    static int SpawnedCount(const std::string& itemName);
    static int AvailableCount(const std::string& itemName);
    static void DespawnAll();
    // Destroys the despawned objects and forgets every item's objects.
    static void Clear();
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Pool::Spawn(const std::string& itemName, Transform* parent) {
    GameObject* go = Spawn(itemName, parent);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace engine
