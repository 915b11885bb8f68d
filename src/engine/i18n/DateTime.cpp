/*
 * Keeps a date-time as one count of seconds since the zero date and works out calendar fields from
 * it on demand. DaysFromCivil and CivilFromDays convert between dates and day numbers relative to
 * 1970, and ZERO_DAYS shifts those to the zero date. Arithmetic and unix conversions go through
 * FromSecondsSinceZero, which clamps to the supported range. Local time relies on the C library
 * and the process's time zone, and the current time comes from a replaceable clock behind a mutex.
 */
#include "engine/i18n/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>

namespace engine {
namespace {

// Days between 1970-01-01 and y-m-d in the proleptic Gregorian calendar.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end of its year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The formula yields the month starts 0, 31, 61 and so on for March, April
    // and May; adding -3 to an unsigned month wraps round to the right value.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int Year;
    int Month;
    int Day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460, the first 29 February of an era,
    // gives 1459 / 365 = 3 and so stays in year 3 instead of starting year 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::int64_t ZERO_DAYS = DaysFromCivil(1, 1, 1);  // relative to 1970
constexpr std::int64_t MAX_SECONDS = (DaysFromCivil(9999, 12, 31) - ZERO_DAYS + 1) * DateTime::SECONDS_PER_DAY - 1;
constexpr std::int64_t UNIX_EPOCH_SECONDS = -ZERO_DAYS * DateTime::SECONDS_PER_DAY;

// The lower bound also keeps the count from going negative, which the divisions and remainders
// behind the field getters depend on.
std::int64_t Clamp(std::int64_t seconds) { return std::clamp<std::int64_t>(seconds, 0, MAX_SECONDS); }

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &result)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return result;
}

std::mutex g_clockMutex;
DateTime::Clock g_clock;

}  // namespace

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    // DaysInMonth gives 0 for a bad month, so the day test rejects months out of range as well.
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValid(year, month, day, hour, minute, second)) return;
    m_seconds = (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - ZERO_DAYS) * SECONDS_PER_DAY +
                hour * 3600 + minute * 60 + second;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::Max() { return FromSecondsSinceZero(MAX_SECONDS); }

DateTime DateTime::FromSecondsSinceZero(std::int64_t seconds) {
    DateTime value;
    value.m_seconds = Clamp(seconds);
    return value;
}

int DateTime::Year() const { return CivilFromDays(m_seconds / SECONDS_PER_DAY + ZERO_DAYS).Year; }
int DateTime::Month() const { return CivilFromDays(m_seconds / SECONDS_PER_DAY + ZERO_DAYS).Month; }
int DateTime::Day() const { return CivilFromDays(m_seconds / SECONDS_PER_DAY + ZERO_DAYS).Day; }
int DateTime::DayOfWeek() const { return static_cast<int>((m_seconds / SECONDS_PER_DAY + 1) % 7); }  // 0001-01-01 was a Monday
DateTime DateTime::Date() const { return FromSecondsSinceZero(m_seconds - m_seconds % SECONDS_PER_DAY); }

DateTime DateTime::FromUnixTimeUtc(std::int64_t unixSeconds) {
    return FromSecondsSinceZero(SaturatingAdd(unixSeconds, UNIX_EPOCH_SECONDS));
}

std::int64_t DateTime::ToUnixTimeUtc() const { return m_seconds - UNIX_EPOCH_SECONDS; }

DateTime DateTime::FromUnixTimeLocal(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!::localtime_r(&t, &local)) return FromUnixTimeUtc(unixSeconds);
    const std::int64_t year = static_cast<std::int64_t>(local.tm_year) + 1900;
    // Years out of range stop at the nearer end here; the constructor would turn both cases into
    // the zero date.
    if (year < 1) return Zero();
    if (year > 9999) return Max();
    // tm_sec can be 60 in a leap second, which IsValid refuses; without the cap the result would
    // be the zero date.
    return DateTime(static_cast<int>(year), local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    std::min(local.tm_sec, 59));
}

std::int64_t DateTime::ToUnixTimeLocal() const {
    std::tm local{};
    local.tm_year = Year() - 1900;
    local.tm_mon = Month() - 1;
    local.tm_mday = Day();
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    // -1 lets mktime work out whether daylight saving applies on that date; a fixed 0 would put
    // summer times an hour off in zones that have it.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

std::int64_t DateTime::UnixNow() {
    {
        std::lock_guard lock(g_clockMutex);
        // The injected clock runs with the lock held, so it must not call Now, UtcNow, UnixNow or
        // SetClock itself: std::mutex is not recursive.
        if (g_clock) return g_clock();
    }
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void DateTime::SetClock(Clock clock) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

DateTime DateTime::Now() { return FromUnixTimeLocal(UnixNow()); }
DateTime DateTime::UtcNow() { return FromUnixTimeUtc(UnixNow()); }

DateTime DateTime::AddSeconds(std::int64_t seconds) const { return FromSecondsSinceZero(SaturatingAdd(m_seconds, seconds)); }

DateTime DateTime::AddDays(double days) const {
    const double seconds = std::round(days * static_cast<double>(SECONDS_PER_DAY));
    if (!(seconds == seconds)) return *this;  // NaN
    const double limit = static_cast<double>(MAX_SECONDS) + 1.0;
    // Clamped before the cast, because converting a double beyond the integer's range is
    // undefined. The limit still spans the whole calendar, so a huge or infinite day count reaches
    // the end of the range.
    return AddSeconds(static_cast<std::int64_t>(std::clamp(seconds, -limit, limit)));
}

std::string DateTime::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buffer;
}

}  // namespace engine
