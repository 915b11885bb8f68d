/*
 * Fills the name panel's list with the songs that match a text, or with none when there is no game
 * manager.
 */
#include "home/search/UISongListSearchName.h"

#include "gamedata/game/GameManager.h"
#include "gameplay/songlist/ZD_UISongList.h"

namespace Quofen::Tessiro::UI {

// Enabling empties the rows, so a search has to run after it to be seen.
void UISongListSearchName::OnEnable() {
    m_listSongItem.clear();
    if (m_songList) m_songList->SetUp(m_listSongItem, false);
}

void UISongListSearchName::SearchSong(const std::string& text) {
    m_currentNameSearch = text;
    GameManager* game = GameManager::TryGetInstance();
    m_listSongItem = game ? game->Music_SearchSong(text) : std::vector<SongDataModel>{};
    if (m_songList) m_songList->SetUp(m_listSongItem, false);
}

} // namespace Quofen::Tessiro::UI
