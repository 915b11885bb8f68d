#pragma once
// A song of the authoring list with its background art.
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/SongDataModelEditorItem.h"

namespace engine {
struct Sprite;
}

namespace Quofen::Editor {

struct SongDataModelEditor {
    // Its name carries the background number from the tenth character on.
    std::shared_ptr<engine::Sprite> Background;
    SongDataModelEditorItem SongData;

    // BackgroundID from the background's name; 0 without a background or
    // when the name carries no number there.
    void SetBackground();
    static int BackgroundIdFromName(std::string_view name);

    const std::string& SongName() const { return SongData.SongName; }
    void SetSongName(std::string value) { SongData.SongName = std::move(value); }
};

}  // namespace Quofen::Editor
