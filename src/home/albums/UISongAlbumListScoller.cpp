/*
 * Lays albums out as a grid by cutting the flat list into rows, which a recycling list then asks
 * for one at a time. SetUp stores the rows and their count before it reloads; GetCellView later
 * fills a recycled row from that stored data, and the row passes each album to a tile.
 */
#include "home/albums/UISongAlbumListScoller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "home/albums/UISongAlbumItem.h"
#include "home/search/UIBoardSearch.h"

namespace Quofen::Tessiro::UI {

void UISongAlbumGroupItem::SetUp(UIBoardSearch* board, const std::vector<ListSongAlbum>& albums) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (!m_cells[i]) continue;
        // With 3 tiles and 2 albums, tiles 0 and 1 are filled and tile 2 is hidden. Tiles are
        // switched back on as well as off, because a recycled row may have been shorter before.
        const bool used = i < albums.size();
        m_cells[i]->gameObject()->SetActive(used);
        if (used) m_cells[i]->SetUp(board, albums[i]);
    }
}

void UISongAlbumListScoller::Awake() {
    if (m_scroller) m_scroller->SetDelegate(this);
}

void UISongAlbumListScoller::SetUp(UIBoardSearch* board, const std::vector<ListSongAlbum>& albums) {
    m_boardController = board;
    m_listAlbumGroups.clear();
    // At least 1, since a step of 0 would keep the loop below from ending. Five albums at 2 per
    // row give rows of 2, 2 and 1.
    const std::size_t per = static_cast<std::size_t>(std::max(1, m_maxItemHorizontalDisplay));
    for (std::size_t i = 0; i < albums.size(); i += per)
        m_listAlbumGroups.emplace_back(albums.begin() + static_cast<long>(i),
                                       albums.begin() + static_cast<long>(std::min(albums.size(), i + per)));
    m_listGroupCount = static_cast<int>(m_listAlbumGroups.size());
    // Filled before its panel is first shown (and so before Awake) too.
    if (m_scroller) {
        m_scroller->SetDelegate(this);
        m_scroller->ReloadData(0);
    }
}

int UISongAlbumListScoller::GetNumberOfCells(engine::ui::RecyclingListView&) { return m_listGroupCount; }

float UISongAlbumListScoller::GetCellViewSize(engine::ui::RecyclingListView&, int) { return CELL_SIZE; }

engine::ui::ListCellView* UISongAlbumListScoller::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    engine::ui::ListCellView* cell = list.GetCellView(m_songAlbumGroup);
    if (auto* row = dynamic_cast<UISongAlbumGroupItem*>(cell);
        row && dataIndex >= 0 && dataIndex < m_listGroupCount)
        row->SetUp(m_boardController.Get(), m_listAlbumGroups[static_cast<std::size_t>(dataIndex)]);
    return cell;
}

} // namespace Quofen::Tessiro::UI
