#include "gamedata/model/UserDataModel.h"

#include "gamedata/items/UserProfileDatabase.h"
#include "gamedata/model/SaturatingSum.h"

#include <algorithm>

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
    return SaturatingSum(ListHighScore, &SongScoreDataModel::Star);
}

void UserDataModel::KeepValuesInRange()
{
    for (auto& song : ListMusicData) {
        song.HighStar = std::clamp(song.HighStar, 0, MAX_STAR);
        song.HighScore = std::max(song.HighScore, 0);
    }
    for (auto& score : ListHighScore) {
        score.Star = std::clamp(score.Star, 0, MAX_STAR);
        score.Score = std::max(score.Score, 0);
    }
    // The total is the sum of the best stars per song, so it can be no more.
    StarCollected = std::clamp(StarCollected, 0, SaturatingSum(ListMusicData, &MuiscSongDataModel::HighStar));
}

} // namespace Quofen
