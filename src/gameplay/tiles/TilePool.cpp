/*
 * Keeps a free list per item name and a record of the objects it made, so that Spawn can reuse one
 * before instantiating another. Despawn finds the object in that record, hides it and puts it back
 * on its item's list. SpawnEffect joins the two: it spawns, then starts a routine that despawns
 * after the lifetime.
 */
#include "gameplay/tiles/TilePool.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace Quofen::Brevani {

engine::GameObject* TilePool::Spawn(const std::string& item, engine::Transform* parent,
                                    engine::Vector3 localPosition) {
    engine::GameObject* object = nullptr;
    auto& free = m_free[item];
    // A listed reference may have lost its object, so empty ones are dropped until a live one
    // turns up or the list runs out.
    while (!free.empty() && !object) {
        object = free.back().Get();
        free.pop_back();
    }
    if (object) {
        if (object->transform()->parent() != parent) object->transform()->SetParent(parent, false);
    } else {
        if (!engine::Templates::Has(item)) return nullptr;
        object = engine::Templates::Instantiate(item, parent, false);
        if (!object) return nullptr;
        m_owned.push_back({object, item});
        ++m_created;
    }
    object->transform()->localPosition = localPosition;
    object->transform()->localRotation = 0;
    object->SetActive(true);
    return object;
}

engine::GameObject* TilePool::SpawnEffect(const std::string& item, engine::Vector3 worldPosition,
                                          engine::Transform* parent, float lifetime) {
    if (item.empty()) return nullptr;
    engine::GameObject* effect = Spawn(item, parent, {});
    if (!effect) return nullptr;
    effect->transform()->SetPosition(worldPosition);
    StartRoutine(DespawnLater(effect, lifetime));
    return effect;
}

engine::Routine TilePool::DespawnLater(engine::Ref<engine::GameObject> object, float lifetime) {
    co_await engine::WaitForSeconds(lifetime);
    if (object && object->activeSelf()) Despawn(object.Get());
}

void TilePool::Despawn(engine::GameObject* object) {
    if (!object) return;
    auto it = std::find_if(m_owned.begin(), m_owned.end(), [&](const Entry& e) { return e.object == object; });
    // An object the pool did not make has no item name to file it under, so it is destroyed.
    if (it == m_owned.end()) {
        engine::Object::Destroy(object);
        return;
    }
    object->SetActive(false);
    auto& free = m_free[it->item];
    // Despawning twice must not list the object twice, or two later Spawns would hand out the same
    // one.
    if (std::none_of(free.begin(), free.end(), [&](const auto& r) { return r == object; })) free.push_back(object);
}

std::size_t TilePool::FreeCount(const std::string& item) const {
    auto it = m_free.find(item);
    return it == m_free.end() ? 0 : it->second.size();
}

void TilePool::OnDestroy() {
    m_free.clear();
    m_owned.clear();
}

} // namespace Quofen::Brevani
