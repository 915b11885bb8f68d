#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace Quofen {

// The build settings the game data reads: storage addresses, the build's
// data level, the first song, and the limits of game-data downloads.
struct GameDataSettings {
    // The first is the main storage address, the others are backups.
    std::vector<std::string> URLStorages;
    int32_t APKVersionConfig = 0;
    int32_t FirstSongID = 1;
    bool IsDebugMode = false;
    std::string DebugCountry;

    // A version file or catalogue is small; anything larger is not one.
    uint64_t MaxDownloadBytes = 2ull * 1024 * 1024;
    std::chrono::milliseconds ConnectTimeout{10000};
    std::chrono::milliseconds Timeout{30000};

    static GameDataSettings& Current();

    // Takes the build settings of QFGameConfig. A storage address given to
    // the process (SetStorageOverride, else TESSIRO_STORAGE_URL) replaces
    // the storage addresses, so that a local storage server can stand in.
    static void Load();
    // "" for none.
    static void SetStorageOverride(std::string url);
};

} // namespace Quofen
