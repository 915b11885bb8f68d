#pragma once
// The kinds of song the search board lists, and the songs of each.
#include <string>
#include <vector>

#include "framework/records/SongDataModel.h"

namespace Quofen::Tessiro::UI {

enum class SongSearchType { None = 0, RecentlyPlayed = 1, YourFavorite = 2, Popular = 3, NewRelease = 4, Uncompleted = 5 };

struct SongSearchLists {
    // The kind's songs; the strips show new releases not owned first.
    static std::vector<SongDataModel> ForType(SongSearchType type, bool lockedFirst);
    // The panel title of a kind; empty for a kind that has none.
    static std::string Title(SongSearchType type);
    // The kind's name as the play event reports it.
    static std::string Name(SongSearchType type);
    static std::string DifficultyName(SongDifficult difficult);
    // Owned songs in catalogue order after the others.
    static std::vector<SongDataModel> LockedFirst(const std::vector<SongDataModel>& songs);
};

} // namespace Quofen::Tessiro::UI
