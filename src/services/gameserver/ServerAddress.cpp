/*
 * Turns a server URL into scheme, host and port, and writes those parts back as a base address for
 * building requests. Parsing lowercases scheme and host, and the loopback test relies on that
 * because it compares exact text. That test looks only at the spelling of the host and resolves no
 * names. Percent-encoding stands apart and works on single bytes.
 */
#include "services/gameserver/ServerAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace services::gameserver {

std::optional<ServerAddress> ServerAddress::Parse(const std::string& url) {
    ServerAddress a;
    const auto sep = url.find("://");
    if (sep == std::string::npos) return std::nullopt;
    a.Scheme = url.substr(0, sep);
    std::transform(a.Scheme.begin(), a.Scheme.end(), a.Scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (a.Scheme != "http" && a.Scheme != "https") return std::nullopt;
    std::string rest = url.substr(sep + 3);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.empty() || rest.find_first_of("/?#@ ") != std::string::npos) return std::nullopt;
    std::string hostPart = rest;
    std::string portPart;
    if (rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string::npos) return std::nullopt;
        hostPart = rest.substr(0, close + 1);
        if (close + 1 < rest.size()) {
            if (rest[close + 1] != ':') return std::nullopt;
            portPart = rest.substr(close + 2);
        }
    } else if (const auto colon = rest.rfind(':'); colon != std::string::npos) {
        hostPart = rest.substr(0, colon);
        portPart = rest.substr(colon + 1);
    }
    if (hostPart.empty()) return std::nullopt;
    // An IPv6 address must be in brackets; without them, its last group could not be told from a
    // port.
    if (rest.find(':') != rest.rfind(':') && rest.front() != '[') return std::nullopt;
    // The second test catches "host:", whose empty port then fails to parse instead of passing as
    // no port.
    if (!portPart.empty() || rest.back() == ':') {
        int port = 0;
        const auto [ptr, ec] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), port);
        // Comparing ptr with the end refuses "80x", and 0 is refused because Port uses it for
        // "none named".
        if (ec != std::errc() || ptr != portPart.data() + portPart.size() || port <= 0 || port > 65535)
            return std::nullopt;
        a.Port = port;
    }
    std::transform(hostPart.begin(), hostPart.end(), hostPart.begin(), [](unsigned char c) { return std::tolower(c); });
    a.Host = hostPart;
    return a;
}

bool ServerAddress::IsLoopback() const {
    if (Host == "localhost" || Host == "[::1]") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (Host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t start = 0;
    while (start <= Host.size()) {
        const auto end = std::min(Host.find('.', start), Host.size());
        int value = -1;
        const auto [ptr, ec] = std::from_chars(Host.data() + start, Host.data() + end, value);
        if (ec != std::errc() || ptr != Host.data() + end || value < 0 || value > 255) return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

std::string ServerAddress::Base() const {
    std::string base = Scheme + "://" + Host;
    if (Port > 0) base += ":" + std::to_string(Port);
    return base;
}

std::string UrlEncode(const std::string& text) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // The byte must be unsigned for isalnum and for the shift below: 0xE9 gives indexes 14 and
        // 9, so "%E9".
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

}  // namespace services::gameserver
