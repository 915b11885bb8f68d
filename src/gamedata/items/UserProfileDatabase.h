#pragma once

#include "engine/json/JsonRecord.h"
#include "gamedata/items/UserProfileItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quofen::Tessiro {

// The catalogue of avatars, frames and country flags, read once from the
// resource "Database/UserProfileData".
class UserProfileDatabase {
public:
    static constexpr std::string_view FLAG_NAME_FORMAT = "flag_";

    std::vector<UserProfileItem> ListAvatar;
    std::vector<UserProfileItem> ListFrame;
    // Flag picture names, "flag_" + lower-case country code.
    std::vector<std::string> ListFlag;

    // The loaded database; an empty one (with a log line) when the resource
    // is missing or broken.
    static UserProfileDatabase& Instance();
    // Tests and tools put their own catalogue in place.
    static void SetInstance(std::shared_ptr<UserProfileDatabase> database);

    static std::optional<UserProfileDatabase> Parse(std::string_view text);

    // The item with that id, else the list's first; null only for an empty list.
    const UserProfileItem* GetAvatar(int32_t id) const;
    const UserProfileItem* GetFrame(int32_t id) const;
    // The flag of the code, else the first flag; empty when there are none.
    std::string GetFlag(std::string_view countryCode) const;
};

TESSIRO_RECORD(UserProfileDatabase, ListAvatar, ListFrame, ListFlag)

} // namespace Quofen::Tessiro
