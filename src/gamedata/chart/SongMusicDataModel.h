#pragma once

#include "gamedata/chart/EventNoteData.h"

#include <string>
#include <vector>

namespace Quofen::Brevani {

// The root of a song chart. TilePerSecond is rewritten to 1 / DurationNote
// once the chart has been turned into tiles, whatever the file said.
struct SongMusicDataModel {
    std::string SongName;
    float DurationNote = 0.0f;
    float TilePerSecond = 0.0f;
    std::vector<EventNoteData> eventList;
};

} // namespace Quofen::Brevani
