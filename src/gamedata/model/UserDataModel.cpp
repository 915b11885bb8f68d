#include "gamedata/model/UserDataModel.h"

#include "gamedata/items/UserProfileDatabase.h"

namespace Quofen {

namespace {
void AddFreeItems(std::vector<int32_t>& unlocked, const std::vector<Tessiro::UserProfileItem>& items)
{
    if (!unlocked.empty())
        return;
    for (const auto& item : items)
        if (item.IsFree())
            unlocked.push_back(item.ID);
}

void PickIfNone(int32_t& chosen, const std::vector<int32_t>& unlocked, std::mt19937& random)
{
    if (chosen > 0 || unlocked.empty())
        return;
    std::uniform_int_distribution<size_t> pick(0, unlocked.size() - 1);
    chosen = unlocked[pick(random)];
}
} // namespace

void UserDataModel::CreateNewData(const Tessiro::UserProfileDatabase& database, std::mt19937& random)
{
    CreateDefaultNewData(database, random);
}

void UserDataModel::CreateDefaultNewData(const Tessiro::UserProfileDatabase& database, std::mt19937& random)
{
    ListMusicData.clear();
    ListThemeUnlocked.clear();
    CreateDefaultAvatarAndFrameData(database, random);
}

void UserDataModel::CreateDefaultAvatarAndFrameData(const Tessiro::UserProfileDatabase& database,
                                                    std::mt19937& random)
{
    AddFreeItems(AvatarUnlocked, database.ListAvatar);
    AddFreeItems(FrameUnlocked, database.ListFrame);
    PickIfNone(AvatarID, AvatarUnlocked, random);
    PickIfNone(FrameID, FrameUnlocked, random);
}

int32_t UserDataModel::GetTotalStar() const
{
    int32_t total = 0;
    for (const auto& score : ListHighScore)
        total += score.Star;
    return total;
}

} // namespace Quofen
