/*
 * Converts a quick-chat message to and from its room event payload, rejecting malformed input.
 */
#include "pvp/chat/ChatMessage.h"

#include <variant>

namespace Quofen {

std::optional<ChatMessage> ChatMessage::FromPayload(const services::realtime::EventPayload& payload) {
    if (payload.size() != 2) return std::nullopt;
    const auto* type = std::get_if<int32_t>(&payload[0]);
    const auto* index = std::get_if<int32_t>(&payload[1]);
    // The null checks come first, so index is dereferenced only when it points to an integer.
    if (!type || !index || *index < 0) return std::nullopt;
    return ChatMessage{*type, *index};
}

services::realtime::EventPayload ChatMessage::ToPayload() const { return {type, index}; }

}  // namespace Quofen
