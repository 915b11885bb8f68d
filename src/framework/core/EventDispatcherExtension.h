#pragma once
// The bus in one call from any behaviour: `EventDispatcherExtension::
// RegisterListener(this, QFEventID::CoinChanged, &UserBar::OnCoinChanged)`.
// The behaviour passed first is the listener's owner. Registering and posting
// reach the bus's Instance (the first use creates the bus); removing goes to
// the live bus only, so a listener removed from OnDestroy while the process
// shuts down does not bring a new bus into being.
#include <string>
#include <type_traits>
#include <utility>

#include "framework/core/EventDispatcher.h"

namespace Quofen {

class EventDispatcherExtension {
public:
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    static void RegisterListener(Owner* listener, QFEventID eventID, Method method) {
        EventDispatcher::Instance()->RegisterListener(eventID, listener, method);
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    static void RegisterListener(Owner* listener, const std::string& eventID, Method method) {
        EventDispatcher::Instance()->RegisterListener(eventID, listener, method);
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    static void RemoveListener(Owner* listener, QFEventID eventID, Method method) {
        if (auto* bus = EventDispatcher::TryGetInstance()) bus->RemoveListener(eventID, listener, method);
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    static void RemoveListener(Owner* listener, const std::string& eventID, Method method) {
        if (auto* bus = EventDispatcher::TryGetInstance()) bus->RemoveListener(eventID, listener, method);
    }
    // Lambda forms: the key names the callback for its later removal.
    static void RegisterListener(const engine::Object* listener, QFEventID eventID, std::string key,
                                 EventCallback callback) {
        EventDispatcher::Instance()->RegisterListener(
            eventID, EventListener::Keyed(listener, std::move(key), std::move(callback)));
    }
    static void RegisterListener(const engine::Object* listener, const std::string& eventID, std::string key,
                                 EventCallback callback) {
        EventDispatcher::Instance()->RegisterListener(
            eventID, EventListener::Keyed(listener, std::move(key), std::move(callback)));
    }
    static void RemoveListener(const engine::Object* listener, QFEventID eventID, std::string key) {
        if (auto* bus = EventDispatcher::TryGetInstance())
            bus->RemoveListener(eventID, EventListener::Keyed(listener, std::move(key), nullptr));
    }
    static void RemoveListener(const engine::Object* listener, const std::string& eventID, std::string key) {
        if (auto* bus = EventDispatcher::TryGetInstance())
            bus->RemoveListener(eventID, EventListener::Keyed(listener, std::move(key), nullptr));
    }
    static void PostEvent(const engine::Object* /*sender*/, QFEventID eventID, const EventParam& param = {}) {
        EventDispatcher::Instance()->PostEvent(eventID, param);
    }
    static void PostEvent(const engine::Object* /*sender*/, const std::string& eventID, const EventParam& param = {}) {
        EventDispatcher::Instance()->PostEvent(eventID, param);
    }
    static void PostEvent(const engine::Object* /*sender*/, const std::string& eventID, const char* text) {
        EventDispatcher::Instance()->PostEvent(eventID, text);
    }
};

}  // namespace Quofen
