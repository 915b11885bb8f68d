#pragma once
// A component is attached to one game object and owned by it. Behaviours are
// the components with per-frame hooks.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Called by the owning object when it leaves the hierarchy for good.
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class App;
    // Hooks the object model drives; Behaviour forwards them to the game's
    // overridable methods.
    virtual void InternalAwake() {}
    virtual void InternalActivate() {}
    virtual void InternalDeactivate() {}
    virtual bool IsBehaviour() const { return false; }

    GameObject* m_gameObject = nullptr;
    bool m_awoken = false;
};

}  // namespace engine
