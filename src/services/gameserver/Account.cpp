/*
 * Turns the server's account reply into an Account with its nested User and device list. Every
 * field goes through Field, which looks up the name, and the text, boolean and integer fields then
 * go through a Read overload that checks the type. A field that is absent or null leaves the
 * struct's default in place, so a sparse reply still gives a complete record. A mismatch in one of
 * these reads throws ClientError and no partly filled account is returned.
 */
#include "services/gameserver/Account.h"

#include <nlohmann/json.hpp>

#include "services/gameserver/ApiErrors.h"

namespace services::gameserver {
namespace {

// The field under its snake_case name, else its camelCase one; null when absent.
const nlohmann::json* Field(const nlohmann::json& object, const char* snake, const char* camel = nullptr) {
    // The snake_case name wins when both are present, even if its value is null; the camelCase one
    // is then not looked at.
    if (auto it = object.find(snake); it != object.end()) return &*it;
    if (camel)
        if (auto it = object.find(camel); it != object.end()) return &*it;
    // The pointers returned above refer into the object passed in and are valid only while it
    // lives unchanged.
    return nullptr;
}

// Leaves out untouched unless a text is found, so the caller sets the default beforehand. The
// error names the field by its snake_case name and does not include the value.
void Read(const nlohmann::json& object, std::string& out, const char* snake, const char* camel = nullptr) {
    const auto* value = Field(object, snake, camel);
    if (!value || value->is_null()) return;
    if (!value->is_string()) throw ClientError(std::string("account field ") + snake + " is not text");
    out = value->get<std::string>();
}

void Read(const nlohmann::json& object, bool& out, const char* snake) {
    const auto* value = Field(object, snake);
    if (!value || value->is_null()) return;
    if (!value->is_boolean()) throw ClientError(std::string("account field ") + snake + " is not a boolean");
    out = value->get<bool>();
}

void Read(const nlohmann::json& object, std::int32_t& out, const char* snake, const char* camel) {
    const auto* value = Field(object, snake, camel);
    if (!value || value->is_null()) return;
    // Only whole JSON numbers pass; 3.0 or "3" throws.
    if (!value->is_number_integer()) throw ClientError(std::string("account field ") + snake + " is not a number");
    out = value->get<std::int32_t>();
}

User ReadUser(const nlohmann::json& json) {
    if (!json.is_object()) throw ClientError("the account's user is not an object");
    User u;
    Read(json, u.Id, "id");
    // Names of a single word are the same in both spellings, so they are given once.
    Read(json, u.Username, "username");
    Read(json, u.DisplayName, "display_name", "displayName");
    Read(json, u.AvatarUrl, "avatar_url", "avatarUrl");
    Read(json, u.LangTag, "lang_tag", "langTag");
    Read(json, u.Location, "location");
    Read(json, u.Timezone, "timezone");
    Read(json, u.Metadata, "metadata");
    Read(json, u.FacebookId, "facebook_id", "facebookId");
    Read(json, u.GoogleId, "google_id", "googleId");
    Read(json, u.GamecenterId, "gamecenter_id", "gamecenterId");
    Read(json, u.SteamId, "steam_id", "steamId");
    Read(json, u.AppleId, "apple_id", "appleId");
    Read(json, u.Online, "online");
    Read(json, u.EdgeCount, "edge_count", "edgeCount");
    Read(json, u.CreateTime, "create_time", "createTime");
    Read(json, u.UpdateTime, "update_time", "updateTime");
    return u;
}

}  // namespace

Account Account::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw ClientError("the account reply is not an object");
    Account a;
    // Without a user object in the reply, the account keeps a User with default values.
    if (const auto* user = Field(json, "user"); user && !user->is_null()) a.User = ReadUser(*user);
    Read(json, a.Wallet, "wallet");
    Read(json, a.Email, "email");
    Read(json, a.CustomId, "custom_id", "customId");
    Read(json, a.VerifyTime, "verify_time", "verifyTime");
    Read(json, a.DisableTime, "disable_time", "disableTime");
    // When the list is left out, Devices stays empty.
    if (const auto* devices = Field(json, "devices"); devices && devices->is_array())
        for (const auto& d : *devices) {
            // Every array element adds one entry, so the positions match the reply; an element
            // without an id gives an empty Id.
            AccountDevice device;
            if (d.is_object()) Read(d, device.Id, "id");
            a.Devices.push_back(std::move(device));
        }
    return a;
}

}  // namespace services::gameserver
