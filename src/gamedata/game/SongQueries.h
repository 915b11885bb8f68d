#pragma once

#include "framework/records/SongDataModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace Quofen {

// The catalogue queries behind the song lists, kept apart from the manager so
// that every list rule can be checked against a small catalogue.
class SongQueries {
public:
    using Songs = std::vector<SongDataModel>;
    using SongTest = std::function<bool(const SongDataModel&)>;
    using SongValue = std::function<int32_t(int32_t songID)>;

    static int32_t CountOwned(const Songs& songs, const SongTest& owned);
    static Songs Locked(const Songs& songs, const SongTest& owned);
    // Owned songs whose best stars are 2 or fewer.
    static Songs Uncompleted(const Songs& songs, const SongTest& owned, const SongValue& bestStars);
    static std::optional<SongDataModel> NextLocked(const Songs& songs, const SongTest& owned);

    // Case-insensitive match in name or author; nothing for an empty text.
    static Songs SearchByName(const Songs& songs, std::string_view text);
    static Songs ByTag(const Songs& songs, SongTag tag);
    static Songs ByDifficulty(const Songs& songs, SongDifficult difficult);

    // The songs offered after a result: locked songs first, topped up with
    // the songs following the current one, and led by the first owned song
    // never scored. May hold count + 1 songs.
    static Songs RandomSongResult(const Songs& songs, const SongDataModel& current, int32_t count, int32_t countMix,
                                  const SongTest& owned, const SongValue& bestScore, std::mt19937& random);

    // Locked songs in order up to `count`, topped up from the top.
    static Songs RandomSongResultSimple(const Songs& songs, int32_t count, const SongTest& owned);

    // The song after `current`; nothing for the last or an unlisted song.
    static std::optional<SongDataModel> NextSong(const Songs& songs, int32_t currentID);

    // "Pop_Rock_9" -> tags in order. Numbers that name no tag are skipped;
    // the first other unknown part ends the list.
    static std::vector<SongTag> ParseStringToListTag(std::string_view text);
};

} // namespace Quofen
