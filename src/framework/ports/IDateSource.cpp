#include "framework/ports/IDateSource.h"

#include "engine/i18n/DateText.h"

#include <ctime>

namespace Quofen {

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

// In the device culture's general pattern. Earlier builds always wrote the
// invariant one, "MM/dd/yyyy HH:mm:ss"; the reader falls back to it, so
// those texts still read in any culture.
std::string IDateSource::Format(LocalTime time) const
{
    return engine::DateText::Format(engine::DateTime::FromUnixTimeUtc(time.time_since_epoch().count()));
}

std::optional<IDateSource::LocalTime> IDateSource::Parse(std::string_view text) const
{
    const auto parsed = engine::DateText::TryParse(text);
    if (!parsed) return std::nullopt;
    return LocalTime(std::chrono::seconds(parsed->ToUnixTimeUtc()));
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
