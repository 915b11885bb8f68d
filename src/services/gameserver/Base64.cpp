/*
 * Encodes and decodes base64 through OpenSSL's block functions. Since these know only the standard
 * padded alphabet, decoding first rewrites URL-safe text into that form and afterwards takes the
 * padding off the length again.
 */
#include "services/gameserver/Base64.h"

#include <openssl/evp.h>

#include <vector>

namespace services::gameserver {

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes: 5 bytes give 4 * ((5 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a zero behind them, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    while (!standard.empty() && standard.back() == '=') standard.pop_back();
    // One character left over holds only 6 bits, less than a byte, so no valid text has this
    // length.
    if (standard.size() % 4 == 1) return std::nullopt;
    // "TWE" has 3 characters and gets 1 "="; the decoder then reports 3 bytes, and taking off the
    // 1 leaves the two bytes of "Ma". A length that divides by 4 gets none.
    const std::size_t padding = (4 - standard.size() % 4) % 4;
    standard.append(padding, '=');
    std::vector<unsigned char> out(standard.size() / 4 * 3 + 1);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(standard.data()),
                                  static_cast<int>(standard.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n) - padding);
}

}  // namespace services::gameserver
