#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Quofen::Brevani {

// Spawns and takes back the game scene's tiles and effects by pool item
// name. A spawned object comes from the item's template the first time and
// is reused after it has been despawned.
class TilePool : public engine::Behaviour {
public:
    // Null when no template is registered under the name.
    engine::GameObject* Spawn(const std::string& item, engine::Transform* parent, engine::Vector3 localPosition);
    // An effect that goes back to the pool by itself after lifetime seconds.
    engine::GameObject* SpawnEffect(const std::string& item, engine::Vector3 worldPosition,
                                    engine::Transform* parent = nullptr, float lifetime = 1.0f);
    void Despawn(engine::GameObject* object);

    std::size_t FreeCount(const std::string& item) const;
    std::size_t CreatedCount() const { return m_created; }

    void OnDestroy() override;

private:
    engine::Routine DespawnLater(engine::Ref<engine::GameObject> object, float lifetime);

    struct Entry {
        engine::Ref<engine::GameObject> object;
        std::string item;
    };
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> m_free;
    std::vector<Entry> m_owned;
    std::size_t m_created = 0;
};

} // namespace Quofen::Brevani
