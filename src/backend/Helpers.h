#pragma once
// Time on the backend wire is unix seconds (UTC).
#include <array>
#include <cstdint>
#include <string>

#include "engine/i18n/DateTime.h"

namespace Quofen::NakamaClient::Helpers {

// `dt` is a local date-time (callers pass the current local time).
std::int64_t DateTimeToUnixTimestamp(const engine::DateTime& dt);
std::int64_t GetCurrentUnixTimestamp(const engine::DateTime& dt);

// SHA-256 of the UTF-8 bytes: the 32 digest bytes, or 64 lower-case hex digits.
std::array<unsigned char, 32> GetHash(const std::string& inputString);
std::string GetHashString(const std::string& inputString);

}  // namespace Quofen::NakamaClient::Helpers
