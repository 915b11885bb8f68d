/*
 * Keeps a play history in memory and converts it to and from text through ListSongID. Loading and
 * adding both cut the tail, where the oldest ids are.
 */
#include "gamedata/game/RecentlyPlayedSongs.h"

#include "gamedata/game/ListSongID.h"

#include <algorithm>

namespace Quofen {

void RecentlyPlayedSongs::Load(std::string_view storedText)
{
    m_ids.clear();
    if (storedText.empty())
        return;
    if (auto stored = engine::json::FromText<ListSongID>(storedText))
        m_ids = std::move(stored->ListIDs);
    if (m_ids.size() > MAX_COUNT)
        m_ids.resize(MAX_COUNT);
}

void RecentlyPlayedSongs::Add(int32_t songID)
{
    // Erasing first moves a replayed song to the front without a repeat: [5,7,9] plus 7 gives
    // [7,5,9].
    m_ids.erase(std::remove(m_ids.begin(), m_ids.end(), songID), m_ids.end());
    m_ids.insert(m_ids.begin(), songID);
    if (m_ids.size() > MAX_COUNT)
        m_ids.resize(MAX_COUNT);
}

std::string RecentlyPlayedSongs::ToText() const
{
    return engine::json::ToText(ListSongID{m_ids});
}

} // namespace Quofen
