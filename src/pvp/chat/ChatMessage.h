#pragma once
// A quick-chat message of the result screen as it travels in the room's
// event 2: [type, index], two 32-bit integers. Type 0 is a sentence (an
// index into the card bubble's sentences), any other type an emoji (index
// 0 to 19, shown as emoji number index + 1).
#include <cstdint>
#include <optional>

#include "services/realtime/RoomWire.h"

namespace Quofen {

struct ChatMessage {
    static constexpr int32_t SENTENCE = 0;
    static constexpr int32_t EMOJI = 1;

    int32_t type = SENTENCE;
    int32_t index = 0;

    // The message a peer sent, or none for a payload that is not exactly two
    // 32-bit integers or whose index is negative (a peer may send anything).
    // An index past the end and an unknown type are kept: the bubble hides
    // for the first and shows an emoji for the second.
    static std::optional<ChatMessage> FromPayload(const services::realtime::EventPayload& payload);
    services::realtime::EventPayload ToPayload() const;
};

}  // namespace Quofen
