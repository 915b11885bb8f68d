/*
 * Moves board pages between the save store and memory and builds a stand-alone row for the player
 * from the profile and the preferences. Reading goes through Load and Parse, writing through
 * ToText and Write, and empty text means "no page" in both directions. Load and Write turn
 * exceptions from the store's reads and writes into an empty result or false. The class keeps no
 * state of its own.
 */
#include "home/leaderboard/LeaderboardCache.h"

#include <exception>

#include "engine/json/JsonRecord.h"
#include "engine/prefs/Prefs.h"
#include "engine/save/SaveStore.h"
#include "framework/config/QFGameConfig.h"
#include "gamedata/profile/ProfileManager.h"

namespace Quofen::Tessiro::UI {

bool LeaderboardCache::Exists(const std::string& file) {
    return engine::SaveStore::Exists(file, QFGameConfig::SaveSetting());
}

std::string LeaderboardCache::Load(const std::string& file, std::string* error) {
    try {
        return engine::SaveStore::LoadString(file, QFGameConfig::SaveSetting()).value_or("");
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "unknown error";
    }
    return {};
}

std::optional<LeaderboardCache::Page> LeaderboardCache::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return engine::json::FromText<Page>(text);
}

std::string LeaderboardCache::ToText(const std::optional<Page>& page) {
    return page ? engine::json::ToJson(*page).dump() : std::string();
}

bool LeaderboardCache::Write(const std::string& file, const std::string& text) {
    const auto& settings = QFGameConfig::SaveSetting();
    const auto write = [&] {
        // An exception counts as a failed write, so it leads to the same second try as a plain
        // false.
        try {
            return engine::SaveStore::SaveString(file, text, settings);
        } catch (...) {
            return false;
        }
    };
    if (write()) return true;
    // The page saved before is lost here, even if the second try fails too.
    engine::SaveStore::DeleteFile(file, settings);
    return write();
}

LeaderboardCache::Row LeaderboardCache::LocalRow() {
    const UserLeaderboardSnapshot local = ProfileManager::Instance()->Nakama_GetCurrentData();
    Row row;
    row.avatarID = local.avatarID;
    row.frameID = local.frameID;
    row.score = local.score;
    row.isVIP = local.isVIP;
    // Rank 0 stands for "not ranked": ShowRank prints it as "0", and SortCachedData treats it like
    // a place within the top 100. The row's userID is not filled in.
    row.rank = 0;
    row.username = Username();
    row.displayName = DisplayName();
    row.countryCode = engine::Prefs::GetString(PREF_COUNTRY_CODE, "");
    return row;
}

std::string LeaderboardCache::Username() { return engine::Prefs::GetString(PREF_USERNAME, ""); }

std::string LeaderboardCache::DisplayName() { return engine::Prefs::GetString(PREF_DISPLAY_NAME, ""); }

bool LeaderboardCache::IsPlayerVip() {
    const auto* profile = ProfileManager::Instance();
    return profile->IsSubscription() || profile->IsUserPremium();
}

engine::CancellationTokenSource LeaderboardCache::LimitedSource(double seconds, engine::CancellationToken linked) {
    engine::CancellationTokenSource source(seconds);
    // The callback carries its own copy of the source, because the local one leaves with the
    // return. A token that cannot be cancelled, such as the default, needs no registration.
    if (linked.CanBeCanceled()) linked.Register([source]() mutable { source.Cancel(); });
    return source;
}

}  // namespace Quofen::Tessiro::UI
