#pragma once
// Time on the backend wire is unix seconds (UTC).
#include <cstdint>

#include "engine/i18n/DateTime.h"

namespace Quofen::NakamaClient::Helpers {

// `dt` is a local date-time (callers pass the current local time).
std::int64_t DateTimeToUnixTimestamp(const engine::DateTime& dt);
std::int64_t GetCurrentUnixTimestamp(const engine::DateTime& dt);

}  // namespace Quofen::NakamaClient::Helpers
