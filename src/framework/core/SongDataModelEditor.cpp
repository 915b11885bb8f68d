/*
 * Reads a background number out of a sprite's name and stores it in the song record.
 */
#include "framework/core/SongDataModelEditor.h"

#include <charconv>

#include "engine/render/Texture.h"
#include "framework/core/StringUtility.h"

namespace Quofen::Editor {

int SongDataModelEditor::BackgroundIdFromName(std::string_view name) {
    if (name.size() <= 9) return 0;
    std::string_view digits = StringUtility::Trim(name.substr(9));
    // from_chars accepts a minus sign but no plus, so one is dropped first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The number must fill the rest: after nine characters, "12" gives 12, but "12a" or an int
    // overflow gives 0.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
    return id;
}

void SongDataModelEditor::SetBackground() {
    SongData.BackgroundID = Background ? BackgroundIdFromName(Background->name) : 0;
}

}  // namespace Quofen::Editor
