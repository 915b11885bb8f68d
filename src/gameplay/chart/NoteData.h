#pragma once

#include <cstdint>

namespace Quofen::Brevani {

// A note inside a long tile. Charts never produce them, so a long tile shows
// no dots; the record stays because the tile data carries a list of them.
struct NoteData {
    float timeAppear = 0.0f;
    std::int32_t nodeID = 0;
    float duration = 0.0f;
    std::int32_t durationInTick = 0;
    std::int32_t tickAppear = 0;
    float volume = 0.0f;
    std::int32_t duetNode = 0;
    std::int32_t indexId = 0;
    bool isEndLine = false;

    NoteData() = default;
    NoteData(float timeAppear_, std::int32_t nodeID_, float duration_, float volume_, std::int32_t indexId_)
        : timeAppear(timeAppear_), nodeID(nodeID_), duration(duration_), volume(volume_), indexId(indexId_) {}

    bool operator==(const NoteData&) const = default;
};

} // namespace Quofen::Brevani
