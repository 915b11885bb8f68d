/*
 * Feeds the home page's recycling list with the rows of the chosen song list. SetUp fetches the
 * songs, places the daily song among them and reloads the scroller, which gets its rows through
 * the delegate methods at the end. The chosen list and both scroll positions are static, so they
 * outlive a page instance and Start resumes from them until ResetRunState clears them.
 */
#include "home/songs/UIHomeSongList.h"

#include <algorithm>

#include "engine/core/GameObject.h"

#include "framework/sound/SoundManager.h"
#include "gameplay/songlist/UISongTextureStore.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "home/scene/UIMenuHomeController.h"
#include "home/widgets/UIButton.h"

namespace Quofen::Tessiro::UI {

void UIHomeSongList::ResetRunState() {
    m_currentSongListType = SongListType::CatSong;
    m_currentPositionArray = {0, 0};
}

// Both Start and SetUp call this, so either may come first; the flag makes later calls do nothing.
// The delegate has to be in place before SetUp reloads the scroller.
void UIHomeSongList::Init() {
    if (m_isInit) return;
    m_isInit = true;
    // The newer layout needs the remote switch and a template for it; without either, the older
    // cell is used.
    m_isNewListen = SongListRows::Remote("Song_NewListenUI") && !m_songCellView2.empty();
    m_currentSongCellView = m_isNewListen ? m_songCellView2 : m_songCellView;
    m_isCustomSongCover = UIMenuHomeController::IsSongCustomCover;
    if (m_scroller) {
        m_scroller->SetDelegate(this);
        m_scroller->scrollerScrolled = [this](engine::ui::RecyclingListView& list, engine::Vector2, float) {
            OnScrolled(list.NormalizedScrollPosition());
        };
    }
}

void UIHomeSongList::Start() {
    Init();
    FitToSwitchRow();
    SetUp(m_currentSongListType);
}

// The home hides the switch while the original songs are off; the rows then
// take its room instead of leaving a gap.
void UIHomeSongList::FitToSwitchRow() {
    if (!m_rows || !m_btnSongCat) return;
    // The row holding the switch decides if there is one, otherwise the button itself does.
    engine::Transform* row = m_btnSongCat->transform()->parent();
    const bool shown = row ? row->gameObject()->activeSelf() : m_btnSongCat->gameObject()->activeSelf();
    m_rows->Stretch(0, 0, shown ? m_switchRowHeight : 0, 0);
}

void UIHomeSongList::SetUp(SongListType type) {
    Init();
    m_currentSongListType = type;
    // Keeps the index inside the two-slot position array. It is set before the reload, so scroll
    // reports during it land in the new list's slot and leave the other list's place alone.
    m_currentSongIndex = std::clamp(static_cast<int>(type), 0, 1);
    if (m_btnSongCat) m_btnSongCat->Active(type == SongListType::CatSong);
    if (m_btnSongOriginal) m_btnSongOriginal->Active(type == SongListType::OriginalSong);
    GameManager* game = GameManager::TryGetInstance();
    // Without a game manager the list is empty.
    m_listSongData = game ? game->Music_GetListSong(type) : std::vector<SongDataModel>{};
    m_dailySongIndex = SongListRows::InsertDailySong(m_listSongData, DAILY_ROW_POSITION, false);
    // Counted after InsertDailySong has had the list, so a row it adds is included.
    m_listItemCount = static_cast<int>(m_listSongData.size());
    if (m_scroller) {
        // The reload reports a scroll of its own: keep the remembered place.
        const float remembered = m_currentPositionArray[static_cast<std::size_t>(m_currentSongIndex)];
        m_scroller->ReloadData(remembered);
        m_currentPositionArray[static_cast<std::size_t>(m_currentSongIndex)] = remembered;
    }
}

// Index 1 means the original songs; anything else falls back to the product songs.
void UIHomeSongList::OnButtonChangeListSong(int index) {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    SetUp(index == 1 ? SongListType::OriginalSong : SongListType::CatSong);
}

void UIHomeSongList::OnScrolled(float normalized) {
    m_currentPositionArray[static_cast<std::size_t>(m_currentSongIndex)] = normalized;
}

int UIHomeSongList::GetNumberOfCells(engine::ui::RecyclingListView&) { return m_listItemCount; }

float UIHomeSongList::GetCellViewSize(engine::ui::RecyclingListView&, int) { return CELL_SIZE; }

engine::ui::ListCellView* UIHomeSongList::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    // The daily row has its own pair of templates, and falls back to the older one when the newer
    // is not set.
    const std::string& daily = m_isNewListen && !m_songDailyCellView2.empty() ? m_songDailyCellView2 : m_songDailyCellView;
    const std::string& path = dataIndex == m_dailySongIndex ? daily : m_currentSongCellView;
    return SongListRows::MakeRow(list, path, m_listSongData, dataIndex, m_textureSongs.Get(), m_isCustomSongCover);
}

} // namespace Quofen::Tessiro::UI
