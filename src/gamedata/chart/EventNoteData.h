#pragma once

#include <cstdint>

namespace Quofen::Brevani {

// One chart event: when the touch starts and ends in the song's audio.
struct EventNoteData {
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    bool IsDuet = false;
    bool IsBig = false;         // carried in the file, not played
    std::int32_t NoteCount = 0; // carried in the file, not played
};

} // namespace Quofen::Brevani
