/*
 * Shows songs in rows built beforehand: SetUp stores a copy of the list, and Refresh puts song i
 * into row i and hides rows without a song. Songs beyond the last row stay stored but are not
 * shown.
 */
#include "gameplay/result/ResultSongList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Quofen::Tessiro::UI {

void ResultSongList::SetUp(const std::vector<SongDataModel>& songs, bool showDailySong) {
    m_songs = songs;
    m_showDailySong = showDailySong;
    Refresh();
}

void ResultSongList::Refresh() {
    for (std::size_t i = 0; i < m_rowObjects.size(); ++i) {
        const bool used = i < m_songs.size();
        if (m_rowObjects[i]) m_rowObjects[i]->SetActive(used);
        if (!used) continue;
        if (i < m_rows.size() && m_rows[i]) m_rows[i]->SetText(m_songs[i].Name);
        // Without an IsOwned callback a song counts as owned, which hides its lock.
        const bool owned = !IsOwned || IsOwned(m_songs[i]);
        if (i < m_lockIcons.size() && m_lockIcons[i]) m_lockIcons[i]->SetActive(!owned);
    }
    if (m_objDailyFree) m_objDailyFree->SetActive(m_showDailySong);
}

} // namespace Quofen::Tessiro::UI
