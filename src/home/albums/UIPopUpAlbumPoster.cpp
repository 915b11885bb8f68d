/*
 * Advertises one album chosen by the game manager and previews its topic song. UpdateView picks
 * the album and fills the view, or closes the popup when there is none. The buttons then act on
 * that stored album: closing returns to the last song, while seeing it opens the detail popup.
 * Disabling the popup records that it was shown and advances the poster index in the profile.
 */
#include "home/albums/UIPopUpAlbumPoster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/popups/PopUpAutoShowManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/songlist/SongListEvents.h"
#include "home/albums/UIPopUpAlbumDetail.h"

namespace Quofen::Tessiro::UI {

void UIPopUpAlbumPoster::UpdateView() {
    UIPopUp::UpdateView();
    GameManager* game = GameManager::TryGetInstance();
    m_songAlbum = game ? game->GetSongAlbumToShow() : std::nullopt;
    if (!m_songAlbum) {
        // Clears the song of an earlier view so it does not outlast its album.
        m_songData.reset();
        ClosePopUp(false, false);
        return;
    }
    // game needs no check here: an album can only have come from a live manager.
    m_songData = game->GetSongData(m_songAlbum->TopicSongID);
    if (m_imgPoster) m_imgPoster->sprite = GameDataFilePath::GetAlbumPoster(m_songAlbum->ID);
    if (m_txtSongTopicName) m_txtSongTopicName->SetText(m_songData ? m_songData->Name : "");
    // An unknown topic song has nothing to preview.
    if (!m_songData) return;
    StartRoutine(PreviewAfterFrame(*m_songData));
}

// The song is taken by value because the routine resumes after UpdateView has returned, when
// m_songData may have changed.
engine::Routine UIPopUpAlbumPoster::PreviewAfterFrame(SongDataModel song) {
    co_await engine::WaitForEndOfFrame{};
    SoundManager* sound = SoundManager::TryGetInstance();
    // A topic song that is already playing is left alone instead of being loaded again.
    if (sound && !sound->IsPlayingSong(song.ID)) sound->LoadSongListeningZindle(song, nullptr, true);
}

void UIPopUpAlbumPoster::TrackingShowPopup() {
    if (m_songAlbum) SongListEvents::Log("popup_album_show", "id", m_songAlbum->AlbumName);
}

// Runs on every disable, whichever way the popup was left, so each one moves the index on by one
// and saves it.
void UIPopUpAlbumPoster::OnDisable() {
    if (auto* autoShow = PopUpAutoShowManager::TryGetInstance()) autoShow->SavePopUpState(PopUpAutoShowName::AlbumPoster);
    if (ProfileManager* profile = ProfileManager::TryGetInstance()) {
        profile->UserData().IndexShowAlbumPoster += 1;
        profile->SaveLocalUserData(true);
    }
}

void UIPopUpAlbumPoster::OnButtonClose() {
    ClosePopUp(true, false);
    if (m_songAlbum) SongListEvents::Log("popup_album_close", "id", m_songAlbum->AlbumName);
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->ListenLastSong(true);
}

void UIPopUpAlbumPoster::OnButtonSeeIt() {
    ClosePopUp(true, false);
    // The popup closes even without an album; only the event and the detail popup depend on one.
    if (!m_songAlbum) return;
    SongListEvents::Log("popup_album_click", "id", m_songAlbum->AlbumName);
    UIPopUpManager* manager = UIPopUpManager::Instance();
    if (!manager) return;
    auto* detail = manager->CreatePopUp<UIPopUpAlbumDetail>(std::string(UIPopUpAlbumDetail::TEMPLATE_PATH),
                                                            PopUpAppearType::None, 0.4f, engine::Vector3{0, 0, 0}, true,
                                                            false, true);
    // SetUp copies the album, so the detail popup does not depend on this one staying alive.
    if (detail) detail->SetUp(*m_songAlbum);
}

} // namespace Quofen::Tessiro::UI
