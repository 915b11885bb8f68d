/*
 * Rebuilds a session from its stored tokens by decoding the claims in their middle part. Both
 * tokens go through the same reader, but only the auth token decides whether there is a session at
 * all. No signature is checked here, so the claims are just what the token says.
 */
#include "services/gameserver/Session.h"
#include "engine/json/JsonRecord.h"

#include <nlohmann/json.hpp>

#include "services/gameserver/Base64.h"

namespace services::gameserver {
namespace {

struct Claims {
    std::string UserId;
    std::string Username;
    std::int64_t Expiry = 0;
    std::map<std::string, std::string> Vars;
};

// Tokens are a few hundred bytes; anything far bigger is not one of ours.
constexpr std::size_t MAX_TOKEN_BYTES = 16 * 1024;

// Gives nothing unless the token has exactly two dots and a payload with a string "uid" and a
// numeric "exp". For "aa.bbb.cc" the dots are at 2 and 6, so the payload is the 3 characters from
// 3.
std::optional<Claims> ReadClaims(const std::string& token) {
    if (token.empty() || token.size() > MAX_TOKEN_BYTES) return std::nullopt;
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? std::string::npos : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos) return std::nullopt;
    const auto payload = Base64UrlDecode(std::string_view(token).substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    const auto json = engine::json::Parse<nlohmann::json>(*payload);
    if (!json.is_object()) return std::nullopt;
    const auto uid = json.find("uid");
    const auto exp = json.find("exp");
    if (uid == json.end() || !uid->is_string() || exp == json.end() || !exp->is_number()) return std::nullopt;
    Claims claims;
    claims.UserId = uid->get<std::string>();
    // An expiry written as a float, such as 1700000000.9, loses its fraction.
    claims.Expiry = exp->is_number_float() ? static_cast<std::int64_t>(exp->get<double>()) : exp->get<std::int64_t>();
    // The user name and the extra values are optional: a missing or wrongly typed one is skipped
    // without failing the token.
    if (auto usn = json.find("usn"); usn != json.end() && usn->is_string()) claims.Username = usn->get<std::string>();
    if (auto vrs = json.find("vrs"); vrs != json.end() && vrs->is_object())
        for (const auto& [key, value] : vrs->items())
            if (value.is_string()) claims.Vars[key] = value.get<std::string>();
    return claims;
}

}  // namespace

std::optional<Session> Session::Restore(const std::string& authToken, const std::string& refreshToken) {
    const auto claims = ReadClaims(authToken);
    if (!claims) return std::nullopt;
    Session s;
    s.m_authToken = authToken;
    s.m_refreshToken = refreshToken;
    s.m_userId = claims->UserId;
    s.m_username = claims->Username;
    s.m_expireTime = claims->Expiry;
    s.m_vars = claims->Vars;
    // An expiry left at 0 makes HasRefreshExpired true for any present-day time.
    if (const auto refresh = ReadClaims(refreshToken)) s.m_refreshExpireTime = refresh->Expiry;
    return s;
}

// Builds a new session and leaves this one untouched; the created flag is not carried over and
// starts as false.
std::optional<Session> Session::Refreshed(const std::string& authToken, const std::string& refreshToken) const {
    return Restore(authToken, refreshToken.empty() ? m_refreshToken : refreshToken);
}

}  // namespace services::gameserver
