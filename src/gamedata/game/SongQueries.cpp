/*
 * Answers song-list questions over a catalogue the caller passes in, and keeps no state between
 * calls. Ownership, stars and scores arrive as callbacks, so the list rules do not depend on where
 * those values are stored. Results hold copies of the songs, and the filters keep catalogue order.
 * The offer after a result starts from the locked songs, then fills up by walking the catalogue
 * from the current song and wrapping round.
 */
#include "gamedata/game/SongQueries.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Quofen {

namespace {
std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast is needed because std::tolower is undefined for negative char values, which bytes
    // above 127 can give.
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Contains(const SongQueries::Songs& list, int32_t id)
{
    return std::any_of(list.begin(), list.end(), [id](const SongDataModel& s) { return s.ID == id; });
}

template <typename Pred>
SongQueries::Songs Filter(const SongQueries::Songs& songs, Pred pred)
{
    SongQueries::Songs result;
    std::copy_if(songs.begin(), songs.end(), std::back_inserter(result), pred);
    return result;
}

// Accepts an optional minus sign followed by at least one digit: "-12" passes, while "-" and an
// empty text do not.
bool IsNumber(std::string_view text)
{
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    return i < text.size() && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
}

// Appends songs from index `from` onwards until the result holds `count`, skipping ids already in
// it. A full result is left unchanged, so calls can be chained.
void TopUp(SongQueries::Songs& result, const SongQueries::Songs& songs, size_t from, size_t count)
{
    for (size_t i = from; i < songs.size() && result.size() < count; ++i)
        if (!Contains(result, songs[i].ID))
            result.push_back(songs[i]);
}
} // namespace

int32_t SongQueries::CountOwned(const Songs& songs, const SongTest& owned)
{
    return static_cast<int32_t>(std::count_if(songs.begin(), songs.end(), owned));
}

SongQueries::Songs SongQueries::Locked(const Songs& songs, const SongTest& owned)
{
    return Filter(songs, [&](const SongDataModel& s) { return !owned(s); });
}

SongQueries::Songs SongQueries::Uncompleted(const Songs& songs, const SongTest& owned, const SongValue& bestStars)
{
    return Filter(songs, [&](const SongDataModel& s) { return owned(s) && bestStars(s.ID) <= 2; });
}

std::optional<SongDataModel> SongQueries::NextLocked(const Songs& songs, const SongTest& owned)
{
    for (const auto& song : songs)
        if (!owned(song))
            return song;
    return std::nullopt;
}

SongQueries::Songs SongQueries::SearchByName(const Songs& songs, std::string_view text)
{
    if (text.empty())
        return {};
    const std::string needle = Lower(text);
    return Filter(songs, [&](const SongDataModel& s) {
        return Lower(s.Name).find(needle) != std::string::npos || Lower(s.Author).find(needle) != std::string::npos;
    });
}

SongQueries::Songs SongQueries::ByTag(const Songs& songs, SongTag tag)
{
    return Filter(songs, [tag](const SongDataModel& s) { return s.HasTag(tag); });
}

SongQueries::Songs SongQueries::ByDifficulty(const Songs& songs, SongDifficult difficult)
{
    return Filter(songs, [difficult](const SongDataModel& s) { return s.Difficult == difficult; });
}

SongQueries::Songs SongQueries::RandomSongResult(const Songs& songs, const SongDataModel& current, int32_t count,
                                                 int32_t countMix, const SongTest& owned,
                                                 const SongValue& bestScore, std::mt19937& random)
{
    Songs locked;
    Songs ownedOthers;
    for (const auto& song : songs) {
        if (!owned(song))
            locked.push_back(song);
        else if (song.ID != current.ID)
            ownedOthers.push_back(song);
    }

    // A negative count has to become 0 before the cast, which would otherwise turn it into a huge
    // size.
    const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    Songs result;
    if (countMix <= 0) {
        for (const auto& song : locked) {
            if (result.size() >= wanted)
                break;
            result.push_back(song);
        }
    } else {
        while (!locked.empty()) {
            // The range shrinks with each draw, so the distribution is rebuilt; the loop condition
            // keeps size() - 1 from wrapping round.
            std::uniform_int_distribution<size_t> pick(0, locked.size() - 1);
            size_t index = pick(random);
            result.push_back(locked[index]);
            locked.erase(locked.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    size_t start = 0;
    for (size_t i = 0; i < songs.size(); ++i)
        if (songs[i].ID == current.ID) {
            start = i + 1 < songs.size() ? i + 1 : 0;
            break;
        }
    // Two passes make a circle: from the song after the current one to the end, then from the top.
    // With ids 1 to 5, current 3, count 4 and only 5 locked, the result grows from [5] to [5,4]
    // and then to [5,4,1,2].
    TopUp(result, songs, start, wanted);
    TopUp(result, songs, 0, wanted);

    // The song goes in without a size check, so it can push a full list one past count. An owned
    // song already in the result is not moved to the front.
    for (const auto& song : ownedOthers)
        if (!Contains(result, song.ID) && bestScore(song.ID) == 0) {
            result.insert(result.begin(), song);
            break;
        }
    return result;
}

SongQueries::Songs SongQueries::RandomSongResultSimple(const Songs& songs, int32_t count, const SongTest& owned)
{
    const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    Songs result;
    for (const auto& song : songs)
        if (!owned(song) && result.size() < wanted)
            result.push_back(song);
    TopUp(result, songs, 0, wanted);
    return result;
}

std::optional<SongDataModel> SongQueries::NextSong(const Songs& songs, int32_t currentID)
{
    // Testing i + 1 < size() avoids unsigned wrap on an empty list and leaves the last song
    // without a successor.
    for (size_t i = 0; i + 1 < songs.size(); ++i)
        if (songs[i].ID == currentID)
            return songs[i + 1];
    return std::nullopt;
}

std::vector<SongTag> SongQueries::ParseStringToListTag(std::string_view text)
{
    std::vector<SongTag> tags;
    size_t begin = 0;
    // The <= lets a trailing '_' yield one last empty part; substr accepts a start equal to the
    // size.
    while (begin <= text.size()) {
        size_t end = text.find('_', begin);
        std::string_view part = text.substr(begin, end == std::string_view::npos ? text.npos : end - begin);
        if (auto tag = ParseSongTag(part))
            tags.push_back(*tag);
        else if (!IsNumber(part))
            break; // a number that names no tag is skipped; any other text ends the list
        if (end == std::string_view::npos)
            break;
        begin = end + 1;
    }
    return tags;
}

} // namespace Quofen
