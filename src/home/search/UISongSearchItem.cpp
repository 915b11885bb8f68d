/*
 * Shows one song as a tile and starts it on a tap. SetUp stores the song and where the tile sits,
 * and the tap reads both back: an owned song plays at once, any other goes through a rewarded ad
 * that unlocks it first. Both ways end in the same start call and the same log event.
 */
#include "home/search/UISongSearchItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "framework/ports/Port.h"
#include "gameplay/songlist/SongListEvents.h"
#include "gameplay/songlist/UIStarDisplay.h"
#include "gameplay/songlist/ZD_UISongListItem.h"

namespace Quofen::Tessiro::UI {

void UISongSearchItem::Awake() {
    if (m_button) m_button->onClick.AddListener(this, [this] { OnButtonPlay(); });
}

// Cells are reused for other songs, so the lock is set both ways here and not just switched on.
// Without a profile manager the song counts as not owned and shows the lock.
void UISongSearchItem::SetUp(const SongDataModel& song, std::shared_ptr<engine::Sprite> sprite,
                             const std::string& location) {
    m_songData = song;
    m_location = location;
    if (m_txtName) m_txtName->SetText(song.Name);
    if (m_txtAuthor) m_txtAuthor->SetText(song.Author);
    if (m_starDisplay) m_starDisplay->DisplaySongStar(song.ID);
    SetBackground(std::move(sprite));
    ProfileManager* profile = ProfileManager::TryGetInstance();
    if (m_imgAds) m_imgAds->SetActive(!(profile && profile->IsOwnedSongPremium(song)));
}

void UISongSearchItem::SetBackground(std::shared_ptr<engine::Sprite> sprite) {
    if (m_imgDisk) m_imgDisk->sprite = std::move(sprite);
}

void UISongSearchItem::Play() {
    GameManager* game = GameManager::TryGetInstance();
    // Leaving here also skips the log, so a start is logged only after the game was asked to play.
    if (!game) return;
    game->PlaySongWithMode(m_songData);
    SongListEvents::Log("board_search_song_start", "placement", m_location);
}

void UISongSearchItem::OnButtonPlay() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    ProfileManager* profile = ProfileManager::TryGetInstance();
    if (profile && profile->IsOwnedSongPremium(m_songData)) {
        Play();
        return;
    }
    // Copied because the tile may be showing another song, or be gone, by the time the ad ends.
    // The callback uses these copies and never the tile's own fields.
    const SongDataModel song = m_songData;
    const std::string location = m_location;
    Port<IAdsManager>::Get().ViewRewardedVideo(
        ZD_UISongListItem::UNLOCK_SONG_PLACEMENT,
        [song, location](bool success) {
            // An ad that didn't succeed neither unlocks nor plays the song.
            if (!success) return;
            if (ProfileManager* p = ProfileManager::TryGetInstance()) p->UnlockSongPremium(song);
            GameManager* game = GameManager::TryGetInstance();
            if (!game) return;
            game->PlaySongWithMode(song);
            SongListEvents::Log("board_search_song_start", "placement", location);
        },
        true);
}

} // namespace Quofen::Tessiro::UI
