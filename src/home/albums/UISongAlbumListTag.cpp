/*
 * Passes the board and the albums down to the grid inside the panel, and sends the close tap back
 * up to the board, which does the actual closing. Without a board the tap only makes its sound.
 */
#include "home/albums/UISongAlbumListTag.h"

#include "framework/sound/SoundManager.h"
#include "home/albums/UISongAlbumListScoller.h"
#include "home/search/UIBoardSearch.h"

namespace Quofen::Tessiro::UI {

void UISongAlbumListTag::SetUp(UIBoardSearch* board, const std::vector<ListSongAlbum>& albums) {
    m_tabController = board;
    if (m_albumScroller) m_albumScroller->SetUp(board, albums);
}

void UISongAlbumListTag::OnButtonClose() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    if (m_tabController) m_tabController->CloseSongAlbumList();
}

} // namespace Quofen::Tessiro::UI
