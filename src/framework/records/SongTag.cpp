/*
 * Turns tag text into a tag through one table of known tags. The text is tried as a name first,
 * then as a decimal number, which counts only if a row of the same table has it.
 */
#include "framework/records/SongTag.h"

#include <array>
#include <charconv>
#include <utility>

namespace Quofen {

namespace {
// A tag without a row here is refused both by name and by number, so a new enumerator needs a row
// and a larger array size.
constexpr std::array<std::pair<SongTag, std::string_view>, 21> TAG_NAMES{{
    {SongTag::None, "None"},
    {SongTag::Vocals, "Vocals"},
    {SongTag::Instrumentals, "Instrumentals"},
    {SongTag::Hot, "Hot"},
    {SongTag::New, "New"},
    {SongTag::EDM, "EDM"},
    {SongTag::Pop, "Pop"},
    {SongTag::Rock, "Rock"},
    {SongTag::HipHop, "HipHop"},
    {SongTag::Classical, "Classical"},
    {SongTag::Dance, "Dance"},
    {SongTag::Country, "Country"},
    {SongTag::RnB, "RnB"},
    {SongTag::Folk, "Folk"},
    {SongTag::Jazz, "Jazz"},
    {SongTag::Blue, "Blue"},
    {SongTag::Latin, "Latin"},
    {SongTag::NewRelease, "NewRelease"},
    {SongTag::Christmas, "Christmas"},
    {SongTag::Halloween, "Halloween"},
    {SongTag::FNF, "FNF"},
}};
} // namespace

bool IsDefinedSongTag(int32_t value)
{
    // A plain range test would let 17 to 49 through, which belong to no tag.
    for (const auto& entry : TAG_NAMES)
        if (static_cast<int32_t>(entry.first) == value)
            return true;
    return false;
}

std::optional<SongTag> ParseSongTag(std::string_view text)
{
    for (const auto& [tag, name] : TAG_NAMES)
        if (name == text)
            return tag;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "50" gives NewRelease, "50x" stops before the end and
    // "17" is no tag.
    if (!text.empty() && ec == std::errc{} && ptr == end && IsDefinedSongTag(value))
        return static_cast<SongTag>(value);
    return std::nullopt;
}

} // namespace Quofen
