/*
 * Answers song lookups over the two catalogue lists and checks that a parsed catalogue can be
 * used. The lookups are linear scans through FindIn. FindSong hands out a pointer into ListSong,
 * which is valid only while that vector is unchanged, whereas the other lookups here return
 * copies.
 */
#include "gamedata/catalogue/ListSongServersConfig.h"

#include <unordered_set>

namespace Quofen {

namespace {
const SongDataModel* FindIn(const std::vector<SongDataModel>& list, int32_t songID)
{
    for (const auto& song : list)
        if (song.ID == songID)
            return &song;
    return nullptr;
}

std::optional<SongDataModel> Copy(const SongDataModel* song)
{
    if (!song)
        return std::nullopt;
    return *song;
}
} // namespace

const SongDataModel* ListSongServersConfig::FindSong(int32_t songID) const
{
    return FindIn(ListSong, songID);
}

std::optional<SongDataModel> ListSongServersConfig::Tessiro_GetSongData(int32_t songID) const
{
    // The own list is searched first, so its entry wins if both lists hold the id.
    if (const auto* own = FindIn(ListSong, songID))
        return *own;
    return Copy(FindIn(ListSongNormal, songID));
}

std::optional<SongDataModel> ListSongServersConfig::GetSongData(int32_t songID) const
{
    return Copy(FindIn(ListSong, songID));
}

std::vector<SongDataModel> ListSongServersConfig::GetListSong(const std::vector<int32_t>& listIDs) const
{
    std::vector<SongDataModel> result;
    // Results follow the order of listIDs: unknown ids are left out, and an id given twice yields
    // two copies.
    for (int32_t id : listIDs)
        if (const auto* song = FindIn(ListSong, id))
            result.push_back(*song);
    return result;
}

std::vector<SongDataModel> ListSongServersConfig::GetListSong(SongTag tag) const
{
    std::vector<SongDataModel> result;
    for (const auto& song : ListSong)
        if (song.HasTag(tag))
            result.push_back(song);
    return result;
}

bool ListSongServersConfig::IsUsable(std::string* reason) const
{
    auto fail = [reason](std::string why) {
        if (reason)
            *reason = std::move(why);
        return false;
    };
    if (ListSong.empty())
        return fail("no songs");
    // One set serves both lists, so an id that appears once in ListSong and once in ListSongNormal
    // also counts as a duplicate.
    std::unordered_set<int32_t> seen;
    for (const auto* list : {&ListSong, &ListSongNormal})
        for (const auto& song : *list)
            if (!seen.insert(song.ID).second)
                return fail("duplicate song id " + std::to_string(song.ID));
    return true;
}

std::optional<ListSongServersConfig> ListSongServersConfig::Parse(std::string_view text)
{
    return engine::json::FromText<ListSongServersConfig>(text);
}

} // namespace Quofen
