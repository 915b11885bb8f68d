/*
 * Starts a timed routine at each enabling that ends by destroying the object, passing it to the
 * despawner shared by all instances, or switching it off.
 */
#include "framework/core/AutoDestructor.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace Quofen::Utility {
namespace {
AutoDestructor::Despawner& PoolDespawner() {
    static AutoDestructor::Despawner despawner;
    return despawner;
}
}  // namespace

void AutoDestructor::SetPoolDespawner(Despawner despawner) { PoolDespawner() = std::move(despawner); }

void AutoDestructor::OnEnable() { StartRoutine(DestroyLater()); }

engine::Routine AutoDestructor::DestroyLater() {
    // The delay is read as the wait begins, m_isNormalObj only afterwards.
    co_await engine::WaitForSeconds(m_timeDestruction);
    engine::GameObject* go = gameObject();
    if (m_isNormalObj) {
        engine::Object::Destroy(go);
    } else if (PoolDespawner()) {
        PoolDespawner()(go);
    } else {
        go->SetActive(false);
    }
}

}  // namespace Quofen::Utility
