#pragma once
// A calendar date and time to the second, without a time zone of its own
// (like the phone's local date-times that the game keeps as text). The
// default value is the zero date 0001-01-01 00:00:00, which the game uses
// for "never"; values stay within 0001-01-01 .. 9999-12-31 23:59:59,
// arithmetic past either end stops at it.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t SECONDS_PER_DAY = 86400;

    constexpr DateTime() = default;
    // Fields out of range give the zero date; FromParts tells them apart.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static int DaysInMonth(int year, int month);  // 0 for a month out of range

    static DateTime Zero() { return DateTime(); }
    static DateTime Max();
    bool IsZero() const { return m_seconds == 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_seconds % SECONDS_PER_DAY / 3600); }
    int Minute() const { return static_cast<int>(m_seconds % 3600 / 60); }
    int Second() const { return static_cast<int>(m_seconds % 60); }
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const;  // the same day at midnight

    // The calendar reading of a unix time: in UTC, or in the process's
    // local time zone (TZ).
    static DateTime FromUnixTimeUtc(std::int64_t unixSeconds);
    static DateTime FromUnixTimeLocal(std::int64_t unixSeconds);
    // This value read as a UTC or a local calendar time.
    std::int64_t ToUnixTimeUtc() const;
    std::int64_t ToUnixTimeLocal() const;

    // Now, from the injected clock (unix seconds) or the system clock.
    static DateTime Now();
    static DateTime UtcNow();
    static std::int64_t UnixNow();
    using Clock = std::function<std::int64_t()>;
    static void SetClock(Clock clock);  // empty: the system clock again

    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddMinutes(std::int64_t minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddHours(std::int64_t hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(double days) const;  // whole seconds, rounded

    // Seconds from `earlier` to this value (negative when this is earlier).
    std::int64_t SecondsSince(const DateTime& earlier) const { return m_seconds - earlier.m_seconds; }
    std::int64_t operator-(const DateTime& earlier) const { return SecondsSince(earlier); }
    // Whole 24-hour periods since `earlier`, the fraction dropped.
    std::int64_t WholeDaysSince(const DateTime& earlier) const { return SecondsSince(earlier) / SECONDS_PER_DAY; }

    // "yyyy-MM-dd HH:mm:ss", for logs and tests.
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;

    // Seconds since the zero date, for storage that wants a number.
    std::int64_t SecondsSinceZero() const { return m_seconds; }
    static DateTime FromSecondsSinceZero(std::int64_t seconds);

private:
    std::int64_t m_seconds = 0;
};

}  // namespace engine
