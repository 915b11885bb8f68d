#pragma once
// Base64 in the two alphabets the game server's wire uses: the standard one
// (Basic authorisation) and the URL-safe one without padding (token parts).
#include <optional>
#include <string>
#include <string_view>

namespace services::gameserver {

std::string Base64Encode(std::string_view bytes);
// Accepts the URL-safe alphabet with or without padding; empty when the
// text is not base64.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace services::gameserver
