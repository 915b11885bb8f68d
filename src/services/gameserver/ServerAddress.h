#pragma once
// The game server's address, and where its credentials may travel: the
// server key, tokens and HTTP key go only over https, or in the clear to
// this machine (a local stand-in).
#include <optional>
#include <string>

namespace services::gameserver {

struct ServerAddress {
    std::string Scheme;  // "http" or "https"
    std::string Host;
    int Port = 0;        // 0 when the address names none

    // Accepts "scheme://host[:port][/]"; empty for anything else (a path,
    // a query, user info, another scheme).
    static std::optional<ServerAddress> Parse(const std::string& url);

    bool IsLoopback() const;
    bool MayCarryCredentials() const { return Scheme == "https" || IsLoopback(); }
    // "scheme://host[:port]", no trailing "/".
    std::string Base() const;
};

// Percent-encodes everything but the unreserved characters.
std::string UrlEncode(const std::string& text);

}  // namespace services::gameserver
