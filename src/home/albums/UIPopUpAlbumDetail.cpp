/*
 * Shows one album's songs and keeps its offer in step with what the player owns. SetUp stores the
 * album and fills the list, then CheckUnlockAll works out the offer from that list. A successful
 * ad leads back to CheckUnlockAll, after the list has been replaced if the album was unlocked.
 */
#include "home/albums/UIPopUpAlbumDetail.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/game/GameManager.h"
#include "gameplay/songlist/SongListEvents.h"
#include "gameplay/songlist/UISongItemNewList.h"
#include "home/albums/SongAlbumOffer.h"

namespace Quofen::Tessiro::UI {

void UIPopUpAlbumDetail::SetUp(const ListSongAlbum& album) {
    m_songAlbum = album;
    if (m_txtTitle) m_txtTitle->SetText(album.AlbumName);
    GameManager* game = GameManager::TryGetInstance();
    // Without a game manager the list is empty, which also hides the offer.
    m_listSongItem = game ? game->Music_GetListSongByID(album.SongIDs) : std::vector<SongDataModel>{};
    if (m_songList) m_songList->SetUp(m_listSongItem, false);
    CheckUnlockAll();
}

void UIPopUpAlbumDetail::CheckUnlockAll() {
    m_offerShown = SongAlbumOffer::IsShown(m_listSongItem);
    for (auto& obj : m_objUnlockAlls)
        if (obj) obj->SetActive(m_offerShown);
    if (m_offerShown) {
        if (m_txtAdsPrice) m_txtAdsPrice->SetText(SongAlbumOffer::Label(m_songAlbum));
    } else if (!m_listSongItem.empty()) {
        // Completed means more than half owned; an album with nothing shown is not.
        SongListEvents::Log("popup_album_completed", "id", m_songAlbum.AlbumName);
    }
}

void UIPopUpAlbumDetail::OnButtonClose() {
    ClosePopUp(true, false);
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->ListenLastSong(true);
}

void UIPopUpAlbumDetail::OnButtonAds() {
    // The popup can be destroyed while the ad runs, so the callback tests this Ref before touching
    // it.
    engine::Ref<UIPopUpAlbumDetail> self = this;
    SongAlbumOffer::WatchAd(m_songAlbum, m_listSongItem, false, [self](const std::vector<SongDataModel>& songs) {
        if (!self) return;
        // An empty result means no reloaded songs, so the current list stays.
        if (!songs.empty()) {
            self->m_listSongItem = songs;
            if (self->m_songList) self->m_songList->SetUp(self->m_listSongItem, false);
        }
        // Runs in either case: the watched count has changed even without an unlock.
        self->CheckUnlockAll();
    });
}

} // namespace Quofen::Tessiro::UI
