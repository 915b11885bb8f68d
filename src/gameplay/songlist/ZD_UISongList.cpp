/*
 * Runs a song list and holds the row helpers it shares with UISongItemNewList. Init chooses the
 * row look from remote flags and becomes the scroller's delegate; SetUp copies the songs, adjusts
 * them and reloads; the scroller then asks GetCellView, which picks a template and lets MakeRow
 * bind the song. SetUp calls Init itself, so it may come before Start.
 */
#include "gameplay/songlist/ZD_UISongList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "framework/scenes/SceneID.h"
#include "gamedata/game/GameManager.h"
#include "gameplay/songlist/UISongTextureStore.h"
#include "gameplay/songlist/ZD_UISongListItem.h"

namespace Quofen::Tessiro::UI {

// A flag reads as false when there is no GameManager or the key has no value.
bool SongListRows::Remote(const char* key) {
    GameManager* game = GameManager::TryGetInstance();
    return game && game->RemoteConfigData().GetBool(key, false);
}

// Returns the row where the song went, or -1 with the list unchanged. needSwitch makes it depend
// on the remote flag too. A position past the end is clamped: 9 in a list of 5 appends at 5.
int SongListRows::InsertDailySong(std::vector<SongDataModel>& songs, int position, bool needSwitch) {
    if (needSwitch && !Remote("MenuHome_SongDailyFree")) return -1;
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return -1;
    const auto daily = game->GetSongData(game->Music_GetRandomDailySong());
    if (!daily) return -1;
    const int at = std::clamp(position, 0, static_cast<int>(songs.size()));
    songs.insert(songs.begin() + at, *daily);
    return at;
}

engine::ui::ListCellView* SongListRows::MakeRow(engine::ui::RecyclingListView& list, const std::string& templatePath,
                                                const std::vector<SongDataModel>& songs, int i,
                                                UISongTextureStore* covers, bool canCustom) {
    engine::ui::ListCellView* cell = list.GetCellView(templatePath);
    // An index outside the songs returns the cell unbound, and a null cell is passed on.
    if (!cell || i < 0 || i >= static_cast<int>(songs.size())) return cell;
    const SongDataModel& song = songs[static_cast<std::size_t>(i)];
    // The row number counts from 1 and includes an inserted daily song.
    if (auto* row = dynamic_cast<ZD_UISongListItem*>(cell))
        row->SetUp(&song, covers ? covers->GetSprite(song, i, canCustom) : nullptr, i + 1);
    return cell;
}

void ZD_UISongList::Init() {
    if (m_isInit) return;
    m_isInit = true;
    m_isCustomSongCover = SongListRows::Remote("Song_CustomCover");
    // Without a second template the flag is ignored and the first row look stays.
    m_isNewListen = SongListRows::Remote("Song_NewListenUI") && !m_songCellView2.empty();
    m_currentSongCellView = m_isNewListen ? m_songCellView2 : m_songCellView;
    if (m_scroller) {
        m_scroller->SetDelegate(this);
        m_scroller->scrollerScrolled = [](engine::ui::RecyclingListView&, engine::Vector2, float) {};
    }
}

void ZD_UISongList::Start() {
    Init();
    if (!m_isManualSetup) SetUp();
}

void ZD_UISongList::SetUp() {
    GameManager* game = GameManager::TryGetInstance();
    SetUp(game ? game->Music_GetListSong(SongListType::CatSong) : std::vector<SongDataModel>{}, false);
}

void ZD_UISongList::SetUp(const std::vector<SongDataModel>& list, bool hasDailySong) {
    Init();
    m_listSongData = list;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    GameManager* game = GameManager::TryGetInstance();
    if (scene && game && scene->buildIndex == SceneID::GameResult) {
        const int32_t played = game->CurrentSong.ID;
        // Done before the daily song goes in: removing rows afterwards could shift it away from
        // m_dailySongIndex.
        std::erase_if(m_listSongData, [played](const SongDataModel& s) { return s.ID == played; });
    }
    m_dailySongIndex = hasDailySong ? SongListRows::InsertDailySong(m_listSongData, 0, true) : -1;
    m_listItemCount = static_cast<int>(m_listSongData.size());
    if (m_scroller) m_scroller->ReloadData(m_currentPosition);
}

void ZD_UISongList::RefreshView() {
    if (m_scroller) m_scroller->ReloadData(m_currentPosition);
}

int ZD_UISongList::GetNumberOfCells(engine::ui::RecyclingListView&) { return m_listItemCount; }

float ZD_UISongList::GetCellViewSize(engine::ui::RecyclingListView&, int) { return CELL_SIZE; }

engine::ui::ListCellView* ZD_UISongList::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    const std::string& daily = m_isNewListen && !m_songDailyCellView2.empty() ? m_songDailyCellView2 : m_songDailyCellView;
    // With no daily song the index is -1, which matches no row.
    const std::string& path = dataIndex == m_dailySongIndex ? daily : m_currentSongCellView;
    return SongListRows::MakeRow(list, path, m_listSongData, dataIndex, m_textureSong.Get(), m_isCustomSongCover);
}

} // namespace Quofen::Tessiro::UI
