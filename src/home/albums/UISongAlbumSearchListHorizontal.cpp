/*
 * Shows the first few albums as a strip of tiles and leads to the full list. RefreshView stores
 * the albums and a capped count before it reloads, and the recycling list then asks back for the
 * count, the size and each tile. Both the tiles and the see-all button act through
 * m_tabController, which has to be set elsewhere, as RefreshView does not take a board.
 */
#include "home/albums/UISongAlbumSearchListHorizontal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundManager.h"
#include "home/albums/UISongAlbumItem.h"
#include "home/search/UIBoardSearch.h"

namespace Quofen::Tessiro::UI {

void UISongAlbumSearchListHorizontal::Awake() {
    if (m_scroller) m_scroller->SetDelegate(this);
    if (m_btnSeeAll) m_btnSeeAll->onClick.AddListener(this, [this] { OnButtonSeeAll(); });
}

void UISongAlbumSearchListHorizontal::RefreshView(const std::vector<ListSongAlbum>& albums) {
    m_listSongAlbum = albums;
    // Only the count is capped, while the whole list is kept: 8 albums with a limit of 5 show 5
    // tiles, and 3 albums show 3.
    m_listSongCount = std::min(static_cast<int>(albums.size()), m_maxItemDisplay);
    // Filled before its panel is first shown (and so before Awake) too.
    if (m_scroller) {
        m_scroller->SetDelegate(this);
        m_scroller->ReloadData(0);
    }
}

void UISongAlbumSearchListHorizontal::OnButtonSeeAll() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    if (m_tabController) m_tabController->OpenSongAlbumList();
}

int UISongAlbumSearchListHorizontal::GetNumberOfCells(engine::ui::RecyclingListView&) { return m_listSongCount; }

float UISongAlbumSearchListHorizontal::GetCellViewSize(engine::ui::RecyclingListView&, int) { return CELL_SIZE; }

engine::ui::ListCellView* UISongAlbumSearchListHorizontal::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    engine::ui::ListCellView* cell = list.GetCellView(m_songCellView);
    if (auto* tile = dynamic_cast<UISongAlbumItem*>(cell);
        tile && dataIndex >= 0 && dataIndex < static_cast<int>(m_listSongAlbum.size()))
        tile->SetUp(m_tabController.Get(), m_listSongAlbum[static_cast<std::size_t>(dataIndex)]);
    return cell;
}

} // namespace Quofen::Tessiro::UI
