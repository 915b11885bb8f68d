/*
 * Makes and checks HS256 tokens and supplies the hex, UUID, base64 and SHA-256 helpers. Sign joins
 * an encoded header and payload and appends an HMAC over that text; Verify computes the HMAC again
 * over the received text and parses the payload only after it matches. UrlSafe and FromUrlSafe
 * convert between OpenSSL's padded base64 and the unpadded URL form, so they must stay inverse to
 * each other.
 */
#include "server/gameserver/TokenSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <nlohmann/json.hpp>

#include <vector>

namespace testsrv::gameserver {
namespace {

std::string UrlSafe(const std::string& bytes) {
    // Four characters for each started group of three bytes: 5 bytes give 8. The NUL that
    // EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

std::optional<std::string> FromUrlSafe(std::string text) {
    for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
    // A remainder of one character holds only 6 bits, less than a byte, so no encoder produces it.
    if (text.size() % 4 == 1) return std::nullopt;
    // Length 6 gets two signs; the outer modulo turns the 4 that length 8 would get into 0.
    text.append((4 - text.size() % 4) % 4, '=');
    return Base64Decode(std::move(text));
}

}  // namespace

std::optional<std::string> Base64Decode(std::string text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes, so these are taken off its result: "TQ=="
    // decodes to 3 bytes, minus 2 leaves 1.
    std::size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(n) - pad);
}

namespace {

// Returns the raw 32 bytes, not hex.
std::string Mac(const std::string& secret, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    static const char* const HEX = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        // High half first, so the byte 0xA3 becomes "a3".
        out += HEX[bytes[i] >> 4];
        out += HEX[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    RAND_bytes(raw.data(), static_cast<int>(raw.size()));
    return ToHex(raw.data(), raw.size());
}

std::string RandomUuid() {
    const std::string h = RandomHex(16);
    // 16 bytes give 32 digits; the last piece takes the 12 left after offset 20.
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return ToHex(digest, sizeof(digest));
}

std::string TokenSigner::Sign(const TokenClaims& claims) const {
    nlohmann::ordered_json payload;
    payload["tid"] = claims.TokenId;
    payload["uid"] = claims.UserId;
    payload["usn"] = claims.Username;
    if (!claims.Vars.empty()) payload["vrs"] = claims.Vars;
    payload["exp"] = claims.Expiry;
    payload["iat"] = claims.IssuedAt;
    // The signature covers the encoded text itself, so Verify never has to rebuild the JSON with
    // the same key order.
    const std::string head = UrlSafe(R"({"alg":"HS256","typ":"JWT"})") + "." + UrlSafe(payload.dump());
    return head + "." + UrlSafe(Mac(m_secret, head));
}

std::optional<TokenClaims> TokenSigner::Verify(const std::string& token, std::int64_t now) const {
    const auto lastDot = token.rfind('.');
    // The length limit comes before any decoding or hashing.
    if (lastDot == std::string::npos || token.size() > 8192) return std::nullopt;
    const std::string head = token.substr(0, lastDot);
    const auto signature = FromUrlSafe(token.substr(lastDot + 1));
    const std::string expected = Mac(m_secret, head);
    // The sizes must match first, since CRYPTO_memcmp reads that many bytes from both sides. It
    // takes the same time wherever the bytes differ.
    if (!signature || signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    const auto firstDot = head.find('.');
    if (firstDot == std::string::npos) return std::nullopt;
    const auto payload = FromUrlSafe(head.substr(firstDot + 1));
    if (!payload) return std::nullopt;
    const auto json = nlohmann::json::parse(*payload, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    TokenClaims c;
    c.TokenId = json.value("tid", "");
    c.UserId = json.value("uid", "");
    c.Username = json.value("usn", "");
    c.Expiry = json.value("exp", std::int64_t{0});
    c.IssuedAt = json.value("iat", std::int64_t{0});
    if (auto vrs = json.find("vrs"); vrs != json.end() && vrs->is_object())
        for (const auto& [k, v] : vrs->items())
            if (v.is_string()) c.Vars[k] = v.get<std::string>();
    // A token is already expired when Expiry equals now. A missing "exp" reads as 0 and is refused
    // for the same reason.
    if (c.UserId.empty() || c.Expiry <= now) return std::nullopt;
    return c;
}

}  // namespace testsrv::gameserver
