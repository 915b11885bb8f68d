/*
 * Turns a kind of search into its songs and its two texts, with plain switches that keep no state.
 * Songs come from the game manager at the time of the call, and new releases may pass through the
 * ownership ordering on the way out. A kind without a case yields an empty list or text instead of
 * an error.
 */
#include "home/search/SongSearchType.h"

#include <algorithm>

#include "framework/records/SongTag.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen::Tessiro::UI {

// Splits a copy into songs the profile does not report as owned, then the owned ones, so the
// caller's list stays untouched. The partition is stable: with A and C owned, A B C D becomes B D
// A C.
std::vector<SongDataModel> SongSearchLists::LockedFirst(const std::vector<SongDataModel>& songs) {
    ProfileManager* profile = ProfileManager::TryGetInstance();
    std::vector<SongDataModel> ordered = songs;
    std::stable_partition(ordered.begin(), ordered.end(), [profile](const SongDataModel& song) {
        // With no profile every song passes the test, so the order stays as given.
        return !profile || !profile->IsOwnedSongPremium(song);
    });
    return ordered;
}

std::vector<SongDataModel> SongSearchLists::ForType(SongSearchType type, bool lockedFirst) {
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return {};
    // Popular and None have no case here and give an empty list. Only NewRelease looks at
    // lockedFirst.
    switch (type) {
        case SongSearchType::RecentlyPlayed: return game->Music_GetListRecentlySongPlayed();
        case SongSearchType::YourFavorite: return game->Music_GetListSongFavorite();
        case SongSearchType::NewRelease: {
            auto songs = game->Music_GetListSongTag(SongTag::NewRelease);
            return lockedFirst ? LockedFirst(songs) : songs;
        }
        case SongSearchType::Uncompleted: return game->Music_GetListSongUncompleted();
        default: return {};
    }
}

std::string SongSearchLists::Title(SongSearchType type) {
    switch (type) {
        case SongSearchType::RecentlyPlayed: return "Recently Played";
        case SongSearchType::YourFavorite: return "Favorite";
        case SongSearchType::NewRelease: return "New Release";
        case SongSearchType::Uncompleted: return "Unfinished Song";
        default: return "";
    }
}

// Unlike the title, Popular has a name here, and unknown kinds read "None" rather than empty.
std::string SongSearchLists::Name(SongSearchType type) {
    switch (type) {
        case SongSearchType::RecentlyPlayed: return "RecentlyPlayed";
        case SongSearchType::YourFavorite: return "YourFavorite";
        case SongSearchType::Popular: return "Popular";
        case SongSearchType::NewRelease: return "NewRelease";
        case SongSearchType::Uncompleted: return "Uncompleted";
        default: return "None";
    }
}

std::string SongSearchLists::DifficultyName(SongDifficult difficult) {
    switch (difficult) {
        case SongDifficult::Easy: return "Easy";
        case SongDifficult::Medium: return "Medium";
        case SongDifficult::Hard: return "Hard";
        case SongDifficult::Extreme: return "Extreme";
    }
    return "";
}

} // namespace Quofen::Tessiro::UI
