/*
 * Maintains a tree of owned objects in which each one caches whether it is effectively active: its
 * own flag combined with its parent's state. SetActive, Reparent and destruction go through
 * RefreshActive, which updates that cache, runs the component hooks and then walks down the
 * children. A component wakes once, when its object is first active. Destruction keeps a fixed
 * order: deactivation, OnDestroy, then release from the owner's list.
 */
#include "engine/core/GameObject.h"

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::~GameObject() {
    // Children go first (they are declared after the components), then the
    // components leave the registry before they are freed.
    m_children.clear();
    // With no App there is no registry to leave, so the step is skipped.
    if (App* app = App::TryCurrent())
        for (auto& c : m_components) app->UnregisterComponent(c.get());
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateImpl(name, parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(const std::string& name, Transform* parent, std::unique_ptr<Transform> transform) {
    App& app = App::Current();
    std::unique_ptr<GameObject> go(new GameObject());
    go->name = name;
    transform->m_gameObject = go.get();
    go->m_transform = transform.get();
    go->m_components.push_back(std::move(transform));
    app.RegisterComponent(go->m_transform);
    // Kept because go is empty once it has been moved into its owner's list.
    GameObject* raw = go.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->m_parent = p;
        raw->m_scene = p->m_scene;
        // Copied straight from the parent without running hooks: a child made under an inactive
        // parent starts inactive although its own flag is true.
        raw->m_activeInHierarchy = p->m_activeInHierarchy;
        p->m_children.push_back(std::move(go));
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        raw->m_scene = scene;
        // Roots of a scene still being built start inactive, so components attached to them do not
        // wake yet.
        raw->m_activeInHierarchy = !scene->isBuilding();
        scene->m_roots.push_back(std::move(go));
    }
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> comp) {
    Component* raw = comp.get();
    raw->m_gameObject = this;
    raw->name = name;
    m_components.push_back(std::move(comp));
    App::Current().RegisterComponent(raw);
    // On an inactive object the component stays asleep until RunActivation first reaches it.
    if (m_activeInHierarchy) {
        // Set before the call, so that an Awake which switches the object off and on again is not
        // run a second time.
        raw->m_awoken = true;
        raw->InternalAwake();
        // Awake may have switched the object off or destroyed the component.
        if (m_activeInHierarchy && !raw->IsDestroyRequested()) raw->InternalActivate();
    }
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // A root has no parent to ask, so its scene stands in: inactive while building, active
    // afterwards.
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : (m_scene && !m_scene->isBuilding());
    RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    // Children depend on this object only through the cached value, so an unchanged result ends
    // the walk. Switching a child on under an inactive parent gives false && true = false, and no
    // hook runs; when the parent comes on later, true && true wakes the child.
    if (now == m_activeInHierarchy) return;
    // Stored before the hooks run, because Attach and RunActivation read it.
    m_activeInHierarchy = now;
    if (now) RunActivation();
    else RunDeactivation();
    // A snapshot: hooks may add, move or remove children. Children added by
    // the hooks already took this object's state when they were made.
    std::vector<GameObject*> children;
    children.reserve(m_children.size());
    for (auto& c : m_children) children.push_back(c.get());
    // A child on its way out is not woken again, but it is always switched
    // off: its OnDisable must run before it goes with this object.
    for (GameObject* c : children)
        if (c->m_parent == this && !(m_activeInHierarchy && c->m_destroyRequested))
            c->RefreshActive(m_activeInHierarchy);
}

void GameObject::RunActivation() {
    // Indexed rather than iterated, since a hook may add components and make the vector
    // reallocate. A hook that switches the object off ends the loop.
    for (size_t i = 0; i < m_components.size() && m_activeInHierarchy; ++i) {
        Component* c = m_components[i].get();
        if (c->IsDestroyRequested()) continue;
        if (!c->m_awoken) {
            c->m_awoken = true;
            c->InternalAwake();
        }
        if (m_activeInHierarchy) c->InternalActivate();
    }
}

void GameObject::RunDeactivation() {
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->InternalDeactivate();
}

// Hands ownership to the caller, or null when the owner's list does not hold this object. m_parent
// and m_scene still name the old owner afterwards.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise delete this object.
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

namespace {
// The setter is passed in because m_scene is private; the lambda made inside Reparent has access
// to it where this free function has not.
void SetSceneRecursive(GameObject* go, Scene* scene, void (*setter)(GameObject*, Scene*)) {
    setter(go, scene);
    for (auto& c : go->children()) SetSceneRecursive(c.get(), scene, setter);
}
}  // namespace

void GameObject::Reparent(GameObject* newParent, Scene* newScene) {
    // Holding the result keeps this object alive between the two lists.
    auto owned = DetachFromOwner();
    if (!owned) return;
    m_parent = newParent;
    if (newParent) {
        newParent->m_children.push_back(std::move(owned));
        // Under a parent the parent's scene wins over the argument; newScene must be non-null only
        // for a new root.
        newScene = newParent->m_scene;
    } else {
        newScene->m_roots.push_back(std::move(owned));
    }
    // Each object stores its own scene pointer, so the whole subtree is rewritten, and before
    // RefreshActive so that hooks see the new scene.
    SetSceneRecursive(this, newScene, [](GameObject* g, Scene* s) { g->m_scene = s; });
    bool parentActive = newParent ? newParent->m_activeInHierarchy : !newScene->isBuilding();
    RefreshActive(parentActive);
}

// Goes depth first, so descendants hear OnDestroy before this object's own components do.
void GameObject::CallOnDestroy() {
    for (auto& child : m_children) child->CallOnDestroy();
    // Only components that woke get OnDestroy, as in the common engines.
    for (auto& c : m_components)
        if (c->m_awoken) c->OnDestroy();
}

void GameObject::DestroyNow() {
    m_destroyRequested = true;
    if (m_activeInHierarchy) {
        // Deactivate without touching activeSelf, so OnDisable runs first.
        m_activeSelf = false;
        RefreshActive(false);
    }
    // Called while the object is still linked, so OnDestroy can reach its parent and children.
    CallOnDestroy();
    auto owned = DetachFromOwner();
    // Deletes this object; no member may be touched afterwards.
    owned.reset();
}

void GameObject::DestroyComponentNow(Component* comp) {
    if (comp == m_transform) {
        Log::Warning("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    // Marked first, so GetComponent no longer finds the component while its last hooks run.
    comp->m_destroyRequested = true;
    comp->InternalDeactivate();
    if (comp->m_awoken) comp->OnDestroy();
    for (auto it = m_components.begin(); it != m_components.end(); ++it) {
        if (it->get() == comp) {
            // Must come before the erase, which frees the component.
            App::Current().UnregisterComponent(comp);
            m_components.erase(it);
            return;
        }
    }
}

}  // namespace engine
