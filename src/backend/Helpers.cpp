#include "backend/Helpers.h"

#include <openssl/sha.h>

namespace Quofen::NakamaClient::Helpers {

// A DateTime holds whole seconds, so the rounding to the nearest second
// has nothing left to round.
std::int64_t DateTimeToUnixTimestamp(const engine::DateTime& dt) { return dt.ToUnixTimeLocal(); }

std::int64_t GetCurrentUnixTimestamp(const engine::DateTime& dt) { return DateTimeToUnixTimestamp(dt); }

std::array<unsigned char, 32> GetHash(const std::string& inputString) {
    std::array<unsigned char, 32> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(inputString.data()), inputString.size(), digest.data());
    return digest;
}

std::string GetHashString(const std::string& inputString) {
    static const char* const HEX = "0123456789abcdef";
    std::string out;
    for (unsigned char b : GetHash(inputString)) {
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

}  // namespace Quofen::NakamaClient::Helpers
