#pragma once

#include "engine/json/JsonRecord.h"
#include "framework/records/SongDataModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quofen {

// The song catalogue file: the original songs, its version, the lowest build
// data level allowed to use a downloaded copy, and the game's own songs.
struct ListSongServersConfig {
    std::vector<SongDataModel> ListSongNormal;
    int32_t Version = 0;
    int32_t MinVersionSupport = 0;
    std::vector<SongDataModel> ListSong;

    // Both lists, the game's own songs first.
    std::optional<SongDataModel> Tessiro_GetSongData(int32_t songID) const;
    // The game's own songs only.
    std::optional<SongDataModel> GetSongData(int32_t songID) const;
    const SongDataModel* FindSong(int32_t songID) const;

    const std::vector<SongDataModel>& GetAllSong() const { return ListSong; }
    const std::vector<SongDataModel>& GetListSongNormal() const { return ListSongNormal; }
    std::vector<SongDataModel> GetListSong(const std::vector<int32_t>& listIDs) const;
    std::vector<SongDataModel> GetListSong(SongTag tag) const;

    // A catalogue that cannot be played from: no songs of the game's own, or
    // an id used twice (per-song records are keyed by id). Fills `reason`.
    bool IsUsable(std::string* reason = nullptr) const;

    // Parses catalogue text; nothing for text that is not a catalogue object.
    static std::optional<ListSongServersConfig> Parse(std::string_view text);
};

TESSIRO_RECORD(ListSongServersConfig, ListSongNormal, Version, MinVersionSupport, ListSong)

} // namespace Quofen
