/*
 * Loads the avatar, frame and flag catalogue on first request and answers lookups from it. One
 * shared slot holds the database: Instance fills it when empty, and SetInstance replaces what it
 * holds. Lookups fall back to the first entry, so an unknown id or country still gives a result as
 * long as the list is not empty.
 */
#include "gamedata/items/UserProfileDatabase.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/config/GameDataFilePath.h"

namespace Quofen::Tessiro {

namespace {
std::shared_ptr<UserProfileDatabase>& Slot()
{
    static std::shared_ptr<UserProfileDatabase> instance;
    return instance;
}

// The pointer refers into the list, so it is valid only until that list changes or is destroyed.
const UserProfileItem* FindOrFirst(const std::vector<UserProfileItem>& list, int32_t id)
{
    for (const auto& item : list)
        if (item.ID == id)
            return &item;
    return list.empty() ? nullptr : &list.front();
}
} // namespace

UserProfileDatabase& UserProfileDatabase::Instance()
{
    auto& slot = Slot();
    if (!slot) {
        const auto text = engine::Resources::LoadText(GameDataFilePath::USER_PROFILE_DATABASE);
        auto parsed = text ? Parse(*text) : std::nullopt;
        if (!parsed)
            engine::Log::Error(std::string("The avatar and frame catalogue ") + GameDataFilePath::USER_PROFILE_DATABASE +
                               (text ? " does not parse" : " is missing") + "; no avatars or frames");
        // A failed load stores an empty database too, so the load and its log line are not
        // repeated on each call.
        slot = std::make_shared<UserProfileDatabase>(parsed ? std::move(*parsed) : UserProfileDatabase{});
    }
    return *slot;
}

void UserProfileDatabase::SetInstance(std::shared_ptr<UserProfileDatabase> database)
{
    // Putting null here makes the next Instance call load the resource again.
    Slot() = std::move(database);
}

std::optional<UserProfileDatabase> UserProfileDatabase::Parse(std::string_view text)
{
    return engine::json::FromText<UserProfileDatabase>(text);
}

const UserProfileItem* UserProfileDatabase::GetAvatar(int32_t id) const
{
    return FindOrFirst(ListAvatar, id);
}

const UserProfileItem* UserProfileDatabase::GetFrame(int32_t id) const
{
    return FindOrFirst(ListFrame, id);
}

std::string UserProfileDatabase::GetFlag(std::string_view countryCode) const
{
    if (ListFlag.empty())
        return {};
    // The code "VN" gives "flag_vn".
    std::string wanted(FLAG_NAME_FORMAT);
    for (char c : countryCode)
        wanted.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& flag : ListFlag)
        if (!countryCode.empty() && flag == wanted)
            return flag;
    return ListFlag.front();
}

} // namespace Quofen::Tessiro
