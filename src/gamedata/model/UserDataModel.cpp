/*
 * Fills in defaults for a player record and pulls stored numbers back into range. Creating a
 * record ends in CreateDefaultAvatarAndFrameData, which first sees to the unlocked lists and then
 * picks from them. The caller supplies the random generator, so a fixed seed makes the picks
 * repeatable.
 */
#include "gamedata/model/UserDataModel.h"

#include "gamedata/items/UserProfileDatabase.h"
#include "gamedata/model/SaturatingSum.h"

#include <algorithm>

namespace Quofen {

namespace {
// Acts only on an empty list: a player with anything unlocked gets no further free items here.
void AddFreeItems(std::vector<int32_t>& unlocked, const std::vector<Tessiro::UserProfileItem>& items)
{
    if (!unlocked.empty())
        return;
    for (const auto& item : items)
        if (item.IsFree())
            unlocked.push_back(item.ID);
}

// An id of 0 or less stands for no choice, except 0 where the catalogue
// numbers an item 0: a player who chose that item keeps it.
bool IsChosen(int32_t chosen, const std::vector<Tessiro::UserProfileItem>& items)
{
    return chosen > 0 || (chosen == 0 && std::any_of(items.begin(), items.end(),
                                                     [](const Tessiro::UserProfileItem& item) { return item.ID == 0; }));
}

void PickIfNone(int32_t& chosen, const std::vector<Tessiro::UserProfileItem>& items,
                const std::vector<int32_t>& unlocked, std::mt19937& random)
{
    if (IsChosen(chosen, items) || unlocked.empty())
        return;
    // The empty check above keeps size() - 1 from wrapping round.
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
    // Unlocking comes before picking, since PickIfNone leaves the id alone when nothing is
    // unlocked.
    AddFreeItems(AvatarUnlocked, database.ListAvatar);
    AddFreeItems(FrameUnlocked, database.ListFrame);
    PickIfNone(AvatarID, database.ListAvatar, AvatarUnlocked, random);
    PickIfNone(FrameID, database.ListFrame, FrameUnlocked, random);
}

int32_t UserDataModel::GetTotalStar() const
{
    return SaturatingSum(ListHighScore, &SongScoreDataModel::Star);
}

void UserDataModel::KeepValuesInRange()
{
    // The songs' stars must be clamped before the total: this keeps the sum from being negative,
    // and std::clamp needs an upper bound no lower than its lower one. Stored stars of 5 and 2
    // become 3 and 2, so a total of 9 is cut to 5.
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
