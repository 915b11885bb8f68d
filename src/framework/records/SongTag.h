#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quofen {

// The gap between 16 and 50 is deliberate: event tags were added later with
// their own range.
enum class SongTag : int32_t {
    None = 0,
    Vocals = 1,
    Instrumentals = 2,
    Hot = 3,
    New = 4,
    EDM = 5,
    Pop = 6,
    Rock = 7,
    HipHop = 8,
    Classical = 9,
    Dance = 10,
    Country = 11,
    RnB = 12,
    Folk = 13,
    Jazz = 14,
    Blue = 15,
    Latin = 16,
    NewRelease = 50,
    Christmas = 51,
    Halloween = 52,
    FNF = 53,
};

bool IsDefinedSongTag(int32_t value);
// Accepts an enumerator name or its decimal value, as the tag texts of older
// data did.
std::optional<SongTag> ParseSongTag(std::string_view text);

} // namespace Quofen
