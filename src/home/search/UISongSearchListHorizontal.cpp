/*
 * Feeds a recycling list with the first songs of one kind. Refresh loads the songs, works out how
 * many tiles to show and reloads the list, which then asks back through the delegate methods for
 * the count, the size and each cell. Enabling the strip runs Refresh, so its songs are read anew
 * each time.
 */
#include "home/search/UISongSearchListHorizontal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundManager.h"
#include "home/search/UIBoardSearch.h"
#include "home/search/UISongSearchItem.h"

namespace Quofen::Tessiro::UI {

void UISongSearchListHorizontal::Awake() {
    if (m_scroller) m_scroller->SetDelegate(this);
    if (m_btnSeeAll) m_btnSeeAll->onClick.AddListener(this, [this] { OnButtonSeeAll(); });
}

void UISongSearchListHorizontal::OnEnable() { Refresh(); }

void UISongSearchListHorizontal::Refresh() {
    m_listSongData = SongSearchLists::ForType(m_songSearchType, true);
    const int total = static_cast<int>(m_listSongData.size());
    // With a maximum of 5, 8 songs give 5 tiles and See all, while exactly 5 give 5 tiles and no
    // button. None at all shows the empty item.
    m_listSongCount = std::min(total, m_maxItemDisplay);
    if (m_objEmptyItem) m_objEmptyItem->SetActive(total == 0);
    if (m_btnSeeAll) m_btnSeeAll->gameObject()->SetActive(total > m_maxItemDisplay);
    // Filled before its panel is first shown (and so before Awake) too.
    if (m_scroller) {
        m_scroller->SetDelegate(this);
        m_scroller->ReloadData(0);
    }
}

void UISongSearchListHorizontal::OnButtonSeeAll() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    if (m_tabController) m_tabController->ChangeSearchType(m_songSearchType);
}

int UISongSearchListHorizontal::GetNumberOfCells(engine::ui::RecyclingListView&) { return m_listSongCount; }

float UISongSearchListHorizontal::GetCellViewSize(engine::ui::RecyclingListView&, int) { return CELL_SIZE; }

// The index is checked against the whole song list, not the capped count. A cell that isn't a song
// tile, or an index out of range, is returned without being filled.
engine::ui::ListCellView* UISongSearchListHorizontal::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    engine::ui::ListCellView* cell = list.GetCellView(m_songCellView);
    auto* tile = dynamic_cast<UISongSearchItem*>(cell);
    if (tile && dataIndex >= 0 && dataIndex < static_cast<int>(m_listSongData.size())) {
        const SongDataModel& song = m_listSongData[static_cast<std::size_t>(dataIndex)];
        tile->SetUp(song, m_tabController ? m_tabController->GetDiskTexture(song, dataIndex) : nullptr,
                    SongSearchLists::Name(m_songSearchType));
    }
    return cell;
}

} // namespace Quofen::Tessiro::UI
