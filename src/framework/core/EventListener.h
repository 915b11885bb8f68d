#pragma once
// One callback of the event bus, with the identity the bus compares by: the
// owner plus the method (or, for a lambda, the owner plus a key the caller
// chooses). A listener tied to an engine object is alive as long as that
// object; once the object is destroyed the bus drops it as if removed.
//
// The parameter is a std::any: numbered events pass nothing (an empty any),
// string events pass an int, a std::string or a record by value. Read it with
// EventParamAs<T>(param), which gives null for any other type.
#include <any>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace Quofen {

using EventParam = std::any;
using EventCallback = std::function<void(const EventParam&)>;

template <class T>
const T* EventParamAs(const EventParam& param) {
    return std::any_cast<T>(&param);
}

class EventListener {
public:
    // owner->method(param); identity: owner and method.
    template <class Owner, class Class>
    static EventListener Method(Owner* owner, void (Class::*method)(const EventParam&)) {
        Class* target = CheckedOwner<Owner, Class>(owner);
        return EventListener(target, LifeOf(owner), MethodIdentity(method),
                             [target, method](const EventParam& p) { (target->*method)(p); });
    }
    // For listeners that ignore the parameter.
    template <class Owner, class Class>
    static EventListener Method(Owner* owner, void (Class::*method)()) {
        Class* target = CheckedOwner<Owner, Class>(owner);
        return EventListener(target, LifeOf(owner), MethodIdentity(method),
                             [target, method](const EventParam&) { (target->*method)(); });
    }
    // A lambda tied to an engine object; identity: owner and key. A null
    // owner makes a listener that only RemoveListener takes away.
    static EventListener Keyed(const engine::Object* owner, std::string key, EventCallback callback);
    // A lambda tied to an owner outside the scene: alive while `life` is.
    static EventListener Keyed(std::weak_ptr<void> life, const void* owner, std::string key,
                               EventCallback callback);

    bool IsAlive() const { return !m_tracksLife || !m_life.expired(); }
    void Invoke(const EventParam& param) const { m_callback(param); }
    // Same owner and same method (or key); the stored callbacks are not compared.
    bool SameAs(const EventListener& other) const {
        return m_owner == other.m_owner && m_identity == other.m_identity;
    }

private:
    EventListener(const void* owner, std::weak_ptr<void> life, bool tracksLife, std::string identity,
                  EventCallback callback);
    EventListener(const void* owner, std::weak_ptr<void> life, std::string identity, EventCallback callback)
        : EventListener(owner, std::move(life), true, std::move(identity), std::move(callback)) {}

    template <class Owner, class Class>
    static Class* CheckedOwner(Owner* owner) {
        static_assert(std::is_base_of_v<Class, Owner>, "the method must belong to the owner");
        static_assert(std::is_base_of_v<engine::Object, Owner>,
                      "owners outside the scene use EventListener::Keyed with a life token");
        return static_cast<Class*>(owner);
    }
    template <class Owner>
    static std::weak_ptr<void> LifeOf(Owner* owner) {
        return owner ? static_cast<const engine::Object*>(owner)->LifeToken() : std::weak_ptr<void>();
    }
    // Member-function pointers of one type compare by value; their bytes are
    // that value, and the type name keeps different signatures apart.
    template <class M>
    static std::string MethodIdentity(M method) {
        std::string id = "m:";
        id += typeid(M).name();
        id += ':';
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        id.append(bytes, sizeof(M));
        return id;
    }

    const void* m_owner;
    std::weak_ptr<void> m_life;
    bool m_tracksLife;
    std::string m_identity;
    EventCallback m_callback;
};

}  // namespace Quofen
