#pragma once
// Base of the persistent managers: exactly one instance of T lives in the
// process, found in the loaded scenes or created on first use, and kept
// across scene loads.
//
//   class SoundManager : public Quofen::SingletonMono<SoundManager> {
//   public:
//       static constexpr const char* TYPE_NAME = "SoundManager";
//   protected:
//       void InitSingleton() override;   // set-up of the surviving instance
//   };
//
// TYPE_NAME is the name of the object Instance() creates; C++ offers no
// portable simple type name, so each manager states its own.
//
// Awake is the registration step and is final: a copy that finds another
// live instance disables itself and destroys its whole object, so none of
// its own hooks but OnDestroy run. Set-up belongs in InitSingleton (runs once,
// on the survivor); managers that must extend the registration itself
// override RegisterSingleton and call the base first.
#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Quofen {

template <class T>
concept NamedSingleton = requires {
    { T::TYPE_NAME } -> std::convertible_to<std::string_view>;
};

template <class T>
class SingletonMono : public engine::Behaviour {
public:
    // The one instance; found or created, never null while an App runs.
    static T* Instance();
    // The live registered instance, or null; never creates one. For code
    // that runs during teardown (removing listeners from OnDestroy).
    static T* TryGetInstance() { return Live(); }

    void Awake() final { RegisterSingleton(); }

protected:
    SingletonMono() = default;

    // True when this component is now the registered instance.
    virtual bool RegisterSingleton();
    virtual void InitSingleton() {}

private:
    static T* Live();
    static bool IsGoing(const engine::Component* c);

    // Held weakly: an instance whose object has been destroyed (or is about
    // to be, at the end of this frame) counts as none.
    static inline engine::Ref<T> m_instance;
};

template <class T>
bool SingletonMono<T>::IsGoing(const engine::Component* c) {
    if (c->IsDestroyRequested()) return true;
    for (const engine::GameObject* g = c->gameObject(); g; g = g->parentObject())
        if (g->IsDestroyRequested()) return true;
    return false;
}

template <class T>
T* SingletonMono<T>::Live() {
    T* p = m_instance.Get();
    if (!p || IsGoing(p)) return nullptr;
    return p;
}

template <class T>
T* SingletonMono<T>::Instance() {
    static_assert(NamedSingleton<T>, "a SingletonMono manager declares static constexpr TYPE_NAME");
    if (T* live = Live()) return live;

    T* first = nullptr;
    for (T* found : engine::FindObjectsOfType<T>()) {
        if (IsGoing(found)) continue;
        if (!first) {
            first = found;
            continue;
        }
        // Whole objects go, unless the extra copy shares the kept one's object.
        if (found->gameObject() == first->gameObject()) engine::Object::Destroy(found);
        else engine::Object::Destroy(found->gameObject());
    }
    if (first) {
        m_instance = first;
        return first;
    }

    auto* go = engine::GameObject::Create(std::string(T::TYPE_NAME));
    T* created = go->AddComponent<T>();
    // An object made while a scene is being built wakes later; it registers
    // then, and finds itself already named as the instance.
    if (!Live()) m_instance = created;
    return created;
}

template <class T>
bool SingletonMono<T>::RegisterSingleton() {
    T* self = static_cast<T*>(this);
    T* live = Live();
    if (live && live != self) {
        SetEnabled(false);
        engine::Object::Destroy(gameObject());
        return false;
    }
    m_instance = self;
    engine::Object::DontDestroyOnLoad(gameObject());
    InitSingleton();
    return true;
}

}  // namespace Quofen
