/*
 * Delivers events synchronously from one vector kept in registration order. A delivery holds on to
 * tokens rather than iterators, because a callback may change that vector.
 */
#include "gameplay/ports/LocalGameplayEvents.h"

#include <algorithm>

namespace Quofen::Brevani {

void LocalGameplayEvents::PostEvent(const std::string& id, Param param) {
    // Deliver to the listeners present when the post began, skipping any
    // removed on the way.
    std::vector<Token> targets;
    for (const Listener& l : m_listeners)
        if (l.id == id) targets.push_back(l.token);
    for (Token token : targets) {
        // Searched afresh for each token, since an earlier callback may have grown or shrunk the
        // vector and invalidated its iterators.
        auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                               [token](const Listener& l) { return l.token == token; });
        if (it == m_listeners.end()) continue;
        Callback callback = it->callback; // the listener may remove itself
        callback(param);
    }
}

IGameplayEvents::Token LocalGameplayEvents::RegisterListener(const std::string& id, Callback callback) {
    // Tokens count up from 1 and are not handed out again after a removal, so removing the same
    // token twice does nothing.
    const Token token = m_next++;
    m_listeners.push_back({token, id, std::move(callback)});
    return token;
}

void LocalGameplayEvents::RemoveListener(Token token) {
    std::erase_if(m_listeners, [token](const Listener& l) { return l.token == token; });
}

std::size_t LocalGameplayEvents::ListenerCount(const std::string& id) const {
    return static_cast<std::size_t>(
        std::count_if(m_listeners.begin(), m_listeners.end(), [&](const Listener& l) { return l.id == id; }));
}

} // namespace Quofen::Brevani
