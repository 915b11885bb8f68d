#include "backend/Helpers.h"

namespace Quofen::NakamaClient::Helpers {

// A DateTime holds whole seconds, so the rounding to the nearest second
// has nothing left to round.
std::int64_t DateTimeToUnixTimestamp(const engine::DateTime& dt) { return dt.ToUnixTimeLocal(); }

std::int64_t GetCurrentUnixTimestamp(const engine::DateTime& dt) { return DateTimeToUnixTimestamp(dt); }

}  // namespace Quofen::NakamaClient::Helpers
