/*
 * Feeds one recycling list with songs as its delegate. SetUp copies the songs, may insert the
 * daily one, then reloads the scroller, which calls back for count, height and rows. Init runs
 * first on either path, from Start or SetUp, and acts once.
 */
#include "gameplay/songlist/UISongItemNewList.h"

#include "gamedata/game/GameManager.h"
#include "gameplay/songlist/ZD_UISongList.h"

namespace Quofen::Tessiro::UI {

void UISongItemNewList::Init() {
    if (m_isInit) return;
    m_isInit = true;
    // The cover flag is read once, so a later remote change does not reach this list.
    m_isCustomSongCover = SongListRows::Remote("Song_CustomCover");
    if (m_scroller) {
        m_scroller->SetDelegate(this);
        m_scroller->scrollerScrolled = [](engine::ui::RecyclingListView&, engine::Vector2, float) {};
    }
}

void UISongItemNewList::Start() {
    Init();
    if (!m_isManualSetup) SetUp();
}

void UISongItemNewList::SetUp() {
    GameManager* game = GameManager::TryGetInstance();
    // Without a GameManager the list is set up empty.
    SetUp(game ? game->Music_GetListSong(SongListType::CatSong) : std::vector<SongDataModel>{}, false);
}

void UISongItemNewList::SetUp(const std::vector<SongDataModel>& list, bool hasDailySong) {
    Init();
    m_listSongData = list;
    // The insertion has to precede the count below, or the last row would be missing.
    m_dailySongIndex = hasDailySong ? SongListRows::InsertDailySong(m_listSongData, 0, true) : -1;
    m_listItemCount = static_cast<int>(m_listSongData.size());
    RefreshView();
}

void UISongItemNewList::RefreshView() {
    if (m_scroller) m_scroller->ReloadData(m_currentPosition);
}

int UISongItemNewList::GetNumberOfCells(engine::ui::RecyclingListView&) { return m_listItemCount; }

float UISongItemNewList::GetCellViewSize(engine::ui::RecyclingListView&, int) { return CELL_SIZE; }

engine::ui::ListCellView* UISongItemNewList::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    // The daily song, when asked for, is an ordinary row here.
    return SongListRows::MakeRow(list, m_songCellView, m_listSongData, dataIndex, m_textureSong.Get(), m_isCustomSongCover);
}

} // namespace Quofen::Tessiro::UI
