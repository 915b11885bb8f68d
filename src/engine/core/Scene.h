#pragma once
// A loaded scene: its root objects, in creation order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    std::string name;
    int buildIndex = -1;

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isLoaded() const { return m_loaded; }
    // While a scene is being built its objects stay inactive; they wake
    // together once the builder has wired them.
    bool isBuilding() const { return m_building; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class App;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_loaded = false;
    bool m_building = false;
};

}  // namespace engine
