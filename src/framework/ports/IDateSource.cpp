#include "framework/ports/IDateSource.h"

#include <cstdio>
#include <ctime>

namespace Quofen {

// The invariant culture's general pattern, "MM/dd/yyyy HH:mm:ss".
IDateSource::LocalTime IDateSource::Now() const
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    auto day = sys_days(year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                        std::chrono::day{static_cast<unsigned>(local.tm_mday)});
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string IDateSource::Format(LocalTime time) const
{
    using namespace std::chrono;
    auto day = floor<days>(time);
    year_month_day ymd{day};
    hh_mm_ss hms{time - day};
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return buffer;
}

std::optional<IDateSource::LocalTime> IDateSource::Parse(std::string_view text) const
{
    unsigned mo = 0, d = 0;
    int y = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    std::string copy(text);
    if (std::sscanf(copy.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{mo}, day{d}};
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    return sys_days(ymd) + hours{h} + minutes{mi} + seconds{s};
}

int64_t IDateSource::UnixNow() const
{
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t IDateSource::WholeDaysBetween(LocalTime from, LocalTime to)
{
    return std::chrono::duration_cast<std::chrono::days>(to - from).count();
}

} // namespace Quofen
