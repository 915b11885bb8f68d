#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Quofen {

// Local date-times as the player record and the preferences keep them: text
// in the culture's general date-and-time pattern. A time is the local wall
// clock counted as seconds (no time zone), so whole days are plain 24-hour
// periods.
class IDateSource {
public:
    using LocalTime = std::chrono::sys_seconds;

    virtual ~IDateSource() = default;

    virtual LocalTime Now() const;
    virtual std::string Format(LocalTime time) const;
    // Nothing for text that is no date in the culture's pattern.
    virtual std::optional<LocalTime> Parse(std::string_view text) const;

    // Unix seconds, for the backend's throttles.
    virtual int64_t UnixNow() const;

    static int64_t WholeDaysBetween(LocalTime from, LocalTime to);
};

} // namespace Quofen
