/*
 * Carries gameplay events over the shared dispatcher, translating between an optional integer and
 * the dispatcher's own parameter type. Each registration gets a token and a key built from it; the
 * stored event id and key are what later removal, by token or on destruction, uses to find the
 * listener again.
 */
#include "gameplay/ports/DispatcherGameplayEvents.h"

#include "framework/core/EventDispatcher.h"

namespace Quofen::Brevani {

namespace {
// Removal passes the default empty callback, so a listener is identified by its life, owner and
// key, not by its function.
EventListener Identity(const std::weak_ptr<void>& life, const void* owner, const std::string& key,
                       EventCallback callback = [](const EventParam&) {}) {
    return EventListener::Keyed(life, owner, key, std::move(callback));
}
} // namespace

DispatcherGameplayEvents::DispatcherGameplayEvents() : m_life(std::make_shared<char>()) {}

DispatcherGameplayEvents::~DispatcherGameplayEvents() {
    if (auto* bus = EventDispatcher::TryGetInstance())
        for (const auto& [token, r] : m_registrations) bus->RemoveListener(r.id, Identity(m_life, this, r.key));
}

void DispatcherGameplayEvents::PostEvent(const std::string& id, Param param) {
    EventDispatcher* bus = EventDispatcher::Instance();
    if (!bus) return;
    bus->PostEvent(id, param ? EventParam(*param) : EventParam());
}

IGameplayEvents::Token DispatcherGameplayEvents::RegisterListener(const std::string& id, Callback callback) {
    EventDispatcher* bus = EventDispatcher::Instance();
    const Token token = m_next++;
    // With no dispatcher the caller still gets a unique token, but nothing is recorded, so
    // removing it later does nothing.
    if (!bus) return token;
    const std::string key = "gameplay:" + std::to_string(token);
    bus->RegisterListener(id, Identity(m_life, this, key, [callback = std::move(callback)](const EventParam& p) {
                              // A payload that is not an integer reaches the callback as an empty
                              // parameter.
                              const int* value = EventParamAs<int>(p);
                              callback(value ? Param(*value) : Param());
                          }));
    m_registrations[token] = {id, key};
    return token;
}

void DispatcherGameplayEvents::RemoveListener(Token token) {
    auto it = m_registrations.find(token);
    if (it == m_registrations.end()) return;
    if (auto* bus = EventDispatcher::TryGetInstance()) bus->RemoveListener(it->second.id, Identity(m_life, this, it->second.key));
    m_registrations.erase(it);
}

} // namespace Quofen::Brevani
