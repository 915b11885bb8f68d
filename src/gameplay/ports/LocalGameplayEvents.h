#pragma once

#include "gameplay/ports/IGameplayEvents.h"

#include <vector>

namespace Quofen::Brevani {

// A synchronous in-process bus: the stand-in until the game's event
// dispatcher is wired in. Listeners may be added or removed while an event
// is being delivered.
class LocalGameplayEvents final : public IGameplayEvents {
public:
    void PostEvent(const std::string& id, Param param) override;
    Token RegisterListener(const std::string& id, Callback callback) override;
    void RemoveListener(Token token) override;

    std::size_t ListenerCount(const std::string& id) const;

private:
    struct Listener {
        Token token;
        std::string id;
        Callback callback;
    };
    std::vector<Listener> m_listeners;
    Token m_next = 1;
};

} // namespace Quofen::Brevani
