#pragma once
// An album's unlock-all offer: rewarded ads count toward unlocking every
// song of the album while the player owns at most half of them.
#include <functional>
#include <string>
#include <vector>

#include "framework/records/SongDataModel.h"
#include "gamedata/items/ListSongAlbum.h"

namespace Quofen::Tessiro::UI {

struct SongAlbumOffer {
    static constexpr const char* PLACEMENT = "unlock_song_album";

    // Shown while owned <= half of the songs shown; never for no songs.
    static bool IsShown(const std::vector<SongDataModel>& songs);
    // "watched/price".
    static std::string Label(const ListSongAlbum& album);
    // Asks for a rewarded ad; on success counts it, unlocks the songs when
    // the count reaches the price, and calls `done` with the album's songs
    // read again after an unlock (empty otherwise). `searchPanel` logs the
    // completion event the panel reports.
    static void WatchAd(const ListSongAlbum& album, const std::vector<SongDataModel>& songs, bool searchPanel,
                        std::function<void(const std::vector<SongDataModel>&)> done);
};

} // namespace Quofen::Tessiro::UI
