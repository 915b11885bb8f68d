/*
 * Lists the roots as raw pointers; the scene keeps owning the objects.
 */
#include "engine/core/Scene.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (auto& r : m_roots) out.push_back(r.get());
    return out;
}

}  // namespace engine
