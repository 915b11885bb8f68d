#pragma once
// Signed tokens of the game-server stand-in: HS256 tokens of three
// base64url parts whose claims carry the token id, user id, user name,
// bundled variables, issue and expiry times. Each signer has its own
// secret (kept with the stand-in's storage), so forged tokens, and tokens
// of another database, fail the check.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace testsrv::gameserver {

struct TokenClaims {
    std::string TokenId;
    std::string UserId;
    std::string Username;
    std::map<std::string, std::string> Vars;
    std::int64_t IssuedAt = 0;
    std::int64_t Expiry = 0;
};

class TokenSigner {
public:
    explicit TokenSigner(std::string secret) : m_secret(std::move(secret)) {}

    std::string Sign(const TokenClaims& claims) const;
    // The claims of a token this signer made and that has not expired at `now`.
    std::optional<TokenClaims> Verify(const std::string& token, std::int64_t now) const;

private:
    std::string m_secret;
};

std::string RandomHex(std::size_t bytes);
// "8-4-4-4-12" lower-case hex.
std::string RandomUuid();
// Standard base64 with padding; empty when the text is not base64.
std::optional<std::string> Base64Decode(std::string text);
// 64 lower-case hex digits.
std::string Sha256Hex(const std::string& text);

}  // namespace testsrv::gameserver
