#pragma once
// The account records of the game server's API, read from its replies. The
// server names fields in snake_case and leaves out fields at their default;
// the published description spells them in camelCase, so both are read.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services::gameserver {

struct User {
    std::string Id;
    std::string Username;
    std::string DisplayName;
    std::string AvatarUrl;
    std::string LangTag;
    std::string Location;
    std::string Timezone;
    std::string Metadata;  // a JSON object as text
    std::string FacebookId;
    std::string GoogleId;
    std::string GamecenterId;
    std::string SteamId;
    std::string AppleId;
    bool Online = false;
    std::int32_t EdgeCount = 0;
    std::string CreateTime;  // ISO 8601 text, as the server writes it
    std::string UpdateTime;
};

struct AccountDevice {
    std::string Id;
};

struct Account {
    ::services::gameserver::User User;
    std::string Wallet;  // a JSON object as text
    std::string Email;
    std::vector<AccountDevice> Devices;
    std::string CustomId;
    std::string VerifyTime;
    std::string DisableTime;

    // Throws ClientError when `json` is not an object or a field has the
    // wrong type.
    static Account FromJson(const nlohmann::json& json);
};

}  // namespace services::gameserver
