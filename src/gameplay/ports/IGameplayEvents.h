#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Quofen::Brevani {

// The gameplay's view of the event bus. Events carry one optional boxed int
// (a column or a press quality) or nothing. Posting calls the listeners at
// once, in registration order.
class IGameplayEvents {
public:
    using Param = std::optional<int>;
    using Callback = std::function<void(Param)>;
    using Token = std::uint64_t;

    virtual ~IGameplayEvents() = default;
    virtual void PostEvent(const std::string& id, Param param) = 0;
    virtual Token RegisterListener(const std::string& id, Callback callback) = 0;
    virtual void RemoveListener(Token token) = 0;
};

} // namespace Quofen::Brevani
