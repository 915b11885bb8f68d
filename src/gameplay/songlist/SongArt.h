#pragma once
// Song disks, custom song covers, album art and the rows' play buttons, drawn in code in the shared
// look (two-colour geometric art per song or album) and registered as
// sprites under their resource paths, so lists, strips and popups ask
// Resources for them like any other art.
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace Quofen::Tessiro::UI {

class SongArt {
public:
    // Disks the song lists cycle through by row position.
    static constexpr int DISK_COUNT = 8;
    // Custom covers, indexed by a song's BackgroundID.
    static constexpr int COVER_COUNT = 16;
    // Album ids that have art ("Textures/SongAlbum/Icon|Cover|Poster/..._<id>").
    static constexpr int ALBUM_ART_COUNT = 12;

    // Row marks: best stars (gold, grey) and the favourite heart (filled, outline).
    static constexpr const char* STAR_ON = "Textures/SongList/star_on";
    static constexpr const char* STAR_OFF = "Textures/SongList/star_off";
    static constexpr const char* FAVORITE_ON = "Textures/SongList/favorite_on";
    static constexpr const char* FAVORITE_OFF = "Textures/SongList/favorite_off";
    // The play and play-after-ad buttons in the default and Christmas home themes.
    static constexpr const char* BTN_PLAY_DEFAULT = "Textures/SongList/btn_play_default";
    static constexpr const char* BTN_PLAY_XMAS = "Textures/SongList/btn_play_xmas";
    static constexpr const char* BTN_ADS_PLAY_DEFAULT = "Textures/SongList/btn_ads_play_default";
    static constexpr const char* BTN_ADS_PLAY_XMAS = "Textures/SongList/btn_ads_play_xmas";

    static std::string DiskPath(int index);
    static std::string CoverPath(int index);

    // Registers every sprite (again for each new App). Idempotent per App.
    static void EnsureRegistered();
};

} // namespace Quofen::Tessiro::UI
