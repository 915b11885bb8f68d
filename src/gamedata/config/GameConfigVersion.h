#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>

namespace Quofen {

// The game-data version file: its own version and the catalogue version it
// serves.
struct GameConfigVersion {
    int32_t Version = 0;
    int32_t VersionSongServes = 0;
};

TESSIRO_RECORD(GameConfigVersion, Version, VersionSongServes)

} // namespace Quofen
