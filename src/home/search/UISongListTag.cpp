/*
 * Fills one panel from three sources, a kind, a difficulty or an album, which all go through Show
 * to swap the rows and the layout. m_currentAlbum tells the modes apart: it is set for an album
 * and cleared by the other two, and the unlock-all offer and its event listener depend on it.
 */
#include "home/search/UISongListTag.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/core/EventDispatcherExtension.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/game/GameManager.h"
#include "gameplay/songlist/ZD_UISongList.h"
#include "home/albums/SongAlbumOffer.h"
#include "home/search/UIBoardSearch.h"

namespace Quofen::Tessiro::UI {

namespace {
// Names the listener in both OnEnable and OnDisable, so the two calls have to agree on it.
constexpr const char* UNLOCK_KEY = "UISongListTag.Unlock";
}

// The songs are stored before the list is set up, so CheckUnlockAll later judges the same songs
// the rows show.
void UISongListTag::Show(const std::vector<SongDataModel>& songs, bool cover) {
    m_listSongItem = songs;
    if (m_objCoverFrame) m_objCoverFrame->SetActive(cover);
    if (m_listArea) m_listArea->Stretch(0, 0, cover ? m_listTopWithCover : m_listTop, 0);
    if (m_songList) m_songList->SetUp(m_listSongItem, false);
}

void UISongListTag::ShowType(SongSearchType type) {
    m_currentAlbum.reset();
    const std::string title = SongSearchLists::Title(type);
    // A kind without a title leaves the text of the previous search in place.
    if (!title.empty() && m_txtTitle) m_txtTitle->SetText(title);
    if (m_btnUnlockAllSong) m_btnUnlockAllSong->SetActive(false);
    Show(SongSearchLists::ForType(type, false), false);
}

void UISongListTag::ShowDifficulty(SongDifficult difficult) {
    m_currentAlbum.reset();
    if (m_txtTitle) m_txtTitle->SetText(SongSearchLists::DifficultyName(difficult));
    if (m_btnUnlockAllSong) m_btnUnlockAllSong->SetActive(false);
    GameManager* game = GameManager::TryGetInstance();
    Show(game ? game->Music_SearchSong(difficult) : std::vector<SongDataModel>{}, false);
}

void UISongListTag::ShowAlbum(const ListSongAlbum& album) {
    m_currentAlbum = album;
    if (m_txtTitle) m_txtTitle->SetText(album.AlbumName);
    if (m_imgAlbumCover) m_imgAlbumCover->sprite = GameDataFilePath::GetAlbumCover(album.ID);
    GameManager* game = GameManager::TryGetInstance();
    Show(game ? game->Music_GetListSongByID(album.SongIDs) : std::vector<SongDataModel>{}, true);
    // Has to come last: it reads m_currentAlbum and the songs that Show has just stored.
    CheckUnlockAll();
}

void UISongListTag::CheckUnlockAll() {
    // The album is tested first, so the price label below can read it without another check.
    const bool shown = m_currentAlbum && SongListRows::Remote("Album_AdsUnlockAll") &&
                       SongAlbumOffer::IsShown(m_listSongItem);
    if (m_btnUnlockAllSong) m_btnUnlockAllSong->SetActive(shown);
    if (shown && m_txtAdsPrice) m_txtAdsPrice->SetText(SongAlbumOffer::Label(*m_currentAlbum));
}

void UISongListTag::OnButtonUnlockAllSong() {
    if (!m_currentAlbum) return;
    engine::Ref<UISongListTag> self = this;
    SongAlbumOffer::WatchAd(*m_currentAlbum, m_listSongItem, true, [self](const std::vector<SongDataModel>& songs) {
        // The ad ends later, so the panel is tested again before it is touched. An empty result
        // keeps the present rows, and the offer is checked again either way.
        if (!self) return;
        if (!songs.empty()) {
            self->m_listSongItem = songs;
            if (self->m_songList) self->m_songList->SetUp(self->m_listSongItem, false);
        }
        self->CheckUnlockAll();
    });
}

void UISongListTag::OnButtonClose() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    if (m_tabController) m_tabController->CloseSearchTag();
}

void UISongListTag::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, "user_unlock_song", UNLOCK_KEY, [this](const EventParam&) {
        if (m_currentAlbum) CheckUnlockAll();
    });
}

void UISongListTag::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, "user_unlock_song", UNLOCK_KEY);
    // With the album gone, an ad callback that arrives late makes CheckUnlockAll hide the button.
    m_currentAlbum.reset();
}

} // namespace Quofen::Tessiro::UI
