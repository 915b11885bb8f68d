/*
 * Decides whether an album's offer is shown, words its progress and runs the ad that advances it.
 * The watched count lives in the player profile, and both Label and WatchAd read it through
 * AdsWatched. A failed ad changes nothing and does not call the caller back.
 */
#include "home/albums/SongAlbumOffer.h"

#include "framework/sound/SoundManager.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "framework/ports/Port.h"
#include "gameplay/songlist/SongListEvents.h"

namespace Quofen::Tessiro::UI {

namespace {
void LogWithId(const std::string& name, const std::string& id) { SongListEvents::Log(name, "id", id); }

// No profile, or no record for the album yet, counts as zero ads.
int AdsWatched(int albumID) {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    const auto* model = profile ? profile->FindSongAlbumModelWithID(albumID) : nullptr;
    return model ? model->CountAdsWatched : 0;
}
} // namespace

bool SongAlbumOffer::IsShown(const std::vector<SongDataModel>& songs) {
    // An album with nothing shown has nothing to unlock.
    if (songs.empty()) return false;
    GameManager* game = GameManager::TryGetInstance();
    const int owned = game ? game->CalculateSongOwnedInAListSong(songs) : 0;
    // With 10 songs, owning 5 still shows the offer and owning 6 hides it. Comparing as floats
    // keeps the half for odd sizes: of 5 songs, 2 owned shows it and 3 does not.
    return !(static_cast<float>(songs.size()) * 0.5f < static_cast<float>(owned));
}

std::string SongAlbumOffer::Label(const ListSongAlbum& album) {
    return std::to_string(AdsWatched(album.ID)) + "/" + std::to_string(album.Price.Value);
}

void SongAlbumOffer::WatchAd(const ListSongAlbum& album, const std::vector<SongDataModel>& songs, bool searchPanel,
                             std::function<void(const std::vector<SongDataModel>&)> done) {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    auto& ads = Port<IAdsManager>::Get();
    // The song is stopped here only if an ad is ready.
    if (ads.IsRewardedAdsLoaded())
        if (SoundManager* sound = SoundManager::TryGetInstance()) sound->StopSong();
    // Album, songs and done are captured by value, since the callback can outlive the references
    // passed in.
    ads.ViewRewardedVideo(
        PLACEMENT,
        [album, songs, searchPanel, done](bool success) {
            if (!success) return;
            LogWithId("view_ads_to_unlock_song_album", album.AlbumName);
            ProfileManager* profile = ProfileManager::TryGetInstance();
            if (!profile) return;
            // Counted before the comparison below, so the ad just watched is included: at a price
            // of 3, the third one unlocks.
            profile->CountAdsWatchedOfSongAlbum(album.ID);
            std::vector<SongDataModel> reloaded;
            // Reaching or passing the price unlocks (a counter raised past it
            // elsewhere must not strand the offer).
            if (AdsWatched(album.ID) >= album.Price.Value) {
                if (searchPanel) LogWithId("album_unlock_ads_completed", album.AlbumName);
                profile->UnlockListSongs(songs);
                if (GameManager* game = GameManager::TryGetInstance()) reloaded = game->Music_GetListSongByID(album.SongIDs);
            }
            // Also called when the price is not reached yet, with an empty list, so the caller can
            // refresh its label.
            if (done) done(reloaded);
            if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlaySongListen();
        },
        true);
}

} // namespace Quofen::Tessiro::UI
