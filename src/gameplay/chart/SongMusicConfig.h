/*
 * A plain per-song settings record without methods, whose scalar members have defaults so that a
 * newly made value is usable before it is filled.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Quofen::Brevani {

// An older per-song configuration record; carried, never read or written.
struct SongMusicConfig {
    std::string SongName;
    std::int32_t Id = 0;
    std::string Author;
    bool Enable = false;
    float FavoriteRate = 0.0f;
    std::string TextColor;
    std::int32_t Type = 2;
    std::int32_t LevelRequired = 0;
    // The empty braces zero the three entries; without them a default-initialised record would
    // hold indeterminate integers.
    std::array<std::int32_t, 3> TilePerSecond{};
    std::int32_t Price = 0;
    std::string PriceType;
    std::int32_t HomeIndex = 0;
    std::int32_t VersionDownload = 0;
    bool HasBackground = false;
    std::int32_t BackgroundID = 0;
    bool IsEnableOnHomeScene = true;
    bool IsNormalSong = false;
    bool IsMidiSong = false;
    bool IsDownloadedSong = false;
    bool UnlockByAds = false;
};

} // namespace Quofen::Brevani
