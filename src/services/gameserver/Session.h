#pragma once
// A signed-in session of the game server: the two tokens it handed out and
// what their claims say (user id, user name, expiry). A session is rebuilt
// from stored tokens by reading the claims, without asking the server; the
// signature is the server's business, not the client's.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace services::gameserver {

class Session {
public:
    // Empty when the auth token is not a token whose claims can be read
    // (three dot-separated parts, a JSON payload with "uid" and "exp").
    // A refresh token that cannot be read leaves the refresh expiry at 0.
    static std::optional<Session> Restore(const std::string& authToken, const std::string& refreshToken);

    const std::string& AuthToken() const { return m_authToken; }
    const std::string& RefreshToken() const { return m_refreshToken; }
    const std::string& UserId() const { return m_userId; }
    const std::string& Username() const { return m_username; }
    // Unix seconds.
    std::int64_t ExpireTime() const { return m_expireTime; }
    std::int64_t RefreshExpireTime() const { return m_refreshExpireTime; }
    // The account was made by the login that gave this session.
    bool Created() const { return m_created; }
    // Extra values the login bundled into the token ("vrs").
    const std::map<std::string, std::string>& Vars() const { return m_vars; }

    // The session is no longer valid at `unixTime`.
    bool HasExpired(std::int64_t unixTime) const { return m_expireTime <= unixTime; }
    bool HasRefreshExpired(std::int64_t unixTime) const { return m_refreshExpireTime <= unixTime; }

    // A refresh may come back without a refresh token: the old one stays.
    // Empty when the new auth token cannot be read.
    std::optional<Session> Refreshed(const std::string& authToken, const std::string& refreshToken) const;
    void SetCreated(bool created) { m_created = created; }

private:
    std::string m_authToken;
    std::string m_refreshToken;
    std::string m_userId;
    std::string m_username;
    std::int64_t m_expireTime = 0;
    std::int64_t m_refreshExpireTime = 0;
    bool m_created = false;
    std::map<std::string, std::string> m_vars;
};

}  // namespace services::gameserver
