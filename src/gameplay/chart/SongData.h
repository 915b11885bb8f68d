#pragma once

#include "gameplay/chart/NoteData.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Quofen::Brevani {

// Kept in the level record for data compatibility; no operation reads it.
struct SongData {
    std::vector<NoteData> listView;
    std::vector<NoteData> listPlayBack;
    // A note-keyed map in the original data model; nothing looks it up, so an
    // ordered list of pairs avoids inventing an ordering for NoteData.
    std::vector<std::pair<NoteData, std::vector<NoteData>>> dictNote;
    std::uint32_t BaseBPM = 0;
    float MaxBPM = 0.0f;
};

} // namespace Quofen::Brevani
