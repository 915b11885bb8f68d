/*
 * Builds listeners from lambdas, identified by owner and key, and sets whether their lifetime is
 * tracked.
 */
#include "framework/core/EventListener.h"

#include <utility>

namespace Quofen {

EventListener::EventListener(const void* owner, std::weak_ptr<void> life, bool tracksLife, std::string identity,
                             EventCallback callback)
    : m_owner(owner),
      m_life(std::move(life)),
      m_tracksLife(tracksLife),
      m_identity(std::move(identity)),
      m_callback(std::move(callback)) {}

EventListener EventListener::Keyed(const engine::Object* owner, std::string key, EventCallback callback) {
    // Without an owner tracking is off, as an empty token would read as expired.
    std::weak_ptr<void> life = owner ? owner->LifeToken() : std::weak_ptr<void>();
    // The "k:" prefix keeps a key from matching a method identity, which starts with "m:".
    return EventListener(owner, std::move(life), owner != nullptr, "k:" + std::move(key), std::move(callback));
}

EventListener EventListener::Keyed(std::weak_ptr<void> life, const void* owner, std::string key,
                                   EventCallback callback) {
    return EventListener(owner, std::move(life), true, "k:" + std::move(key), std::move(callback));
}

}  // namespace Quofen
