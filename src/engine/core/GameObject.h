#pragma once
// A named node of the scene: active flag, a Transform, components, children.
// Roots belong to their scene, children to their parent, components to their
// object.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    // A new active object under parent, or a root of the active scene.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Like Create, but the transform is of type T (RectTransform for UI).
    template <class T>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr) {
        return CreateImpl(name, parent, std::make_unique<T>());
    }

    Transform* transform() const { return m_transform; }
    template <class T>
    T* transformAs() const { return dynamic_cast<T*>(m_transform); }
    Scene* scene() const { return m_scene; }
    GameObject* parentObject() const { return m_parent; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int layer = 0;
    std::string tag;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto comp = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = comp.get();
        Attach(std::move(comp));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        if constexpr (std::is_base_of_v<Transform, T>) return dynamic_cast<T*>(m_transform);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Object;
    friend class App;

    GameObject() = default;
    static GameObject* CreateImpl(const std::string& name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> comp);
    // Recomputes activeInHierarchy below this object and runs the matching hooks.
    void RefreshActive(bool parentActive);
    void RunActivation();
    void RunDeactivation();
    // Moves ownership of this object to a new parent (or scene root list).
    void Reparent(GameObject* newParent, Scene* newScene);
    std::unique_ptr<GameObject> DetachFromOwner();
    // The immediate destruction step of the end of the frame.
    void DestroyNow();
    void CallOnDestroy();
    void DestroyComponentNow(Component* comp);

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;  // m_components[0] is the transform
    std::vector<std::unique_ptr<GameObject>> m_children;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
};

template <class T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return m_gameObject->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }

}  // namespace engine
