/*
 * Turns string maps from tournament replies and account metadata into typed records, and works out
 * whether the latest tournament of a category is still running. ReadTournamentEntries splits the
 * metadata text into entries, and DefineTournamentState picks one of them and reads its claim and
 * rank. Numbers are read in two ways: Long rejects bad text with a ClientError, while TryLong lets
 * the caller carry on with a fallback.
 */
#include "backend/Tournament.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "backend/Constants.h"
#include "backend/LeaderboardData.h"
#include "backend/RpcRequest.h"
#include "engine/i18n/DateTime.h"
#include "engine/json/JsonRecord.h"
#include "services/gameserver/ApiErrors.h"

namespace Quofen::NakamaClient {
namespace {

namespace gs = services::gameserver;
namespace K = StringData;

// The whole text has to be a number: "-5" passes, while "", "12a", " 12" and a value beyond 64
// bits give nullopt.
std::optional<std::int64_t> TryLong(const std::string& text) {
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::int64_t Long(const std::string& text, const char* what) {
    if (auto value = TryLong(text)) return *value;
    throw gs::ClientError(std::string("\"") + what + "\" is not a whole number");
}

bool IsTrue(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    throw gs::ClientError("\"is_claimed\" is not a boolean");
}

}  // namespace

std::string TournamentData::TimeLeft(std::int64_t nowUtc) const {
    // With start 1000, duration 90000 and now 1000, 90000 seconds are left; the modulo drops one
    // day and the text is "01:00:00".
    const std::int64_t left = std::max<std::int64_t>(0, startTime + duration - nowUtc);
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", static_cast<int>(left % 86400 / 3600),
                  static_cast<int>(left % 3600 / 60), static_cast<int>(left % 60));
    return text;
}

std::string TournamentData::TimeLeft() const { return TimeLeft(engine::DateTime::UnixNow()); }

TournamentData TournamentData::FromMap(const gs::StringMap& map) {
    TournamentData data;
    data.title = LeaderboardPage::Bounded(RequiredKey(map, K::Title), LeaderboardPage::MAX_NAME_BYTES);
    data.description = LeaderboardPage::Bounded(RequiredKey(map, K::Description), 4096);
    data.startTime = Long(RequiredKey(map, K::StartTime), K::StartTime);
    data.duration = LeaderboardPage::WholeNumber(RequiredKey(map, K::Duration), K::Duration);
    return data;
}

TournamentEntries ReadTournamentEntries(const std::string& text) {
    // Read in the object's own order, each value being one tournament.
    const auto json = engine::json::Parse<nlohmann::ordered_json>(text);
    if (json.is_discarded() || !json.is_object()) throw gs::ClientError("\"tournaments_data\" is not a JSON object");
    TournamentEntries entries;
    for (const auto& [key, value] : json.items()) {
        // An entry may be a nested object or a string that itself holds JSON; both become JSON
        // text here so that ReadStringMap can take either.
        const std::string item = value.is_string() ? value.get<std::string>() : value.dump();
        entries.push_back(gs::ReadStringMap(item));
    }
    return entries;
}

TournamentStatus DefineTournamentState(const std::optional<TournamentEntries>& entries, TournamentType type,
                                       std::int64_t nowUnix) {
    if (!entries) return {};
    const std::string category = std::to_string(static_cast<int>(type));
    const gs::StringMap* latest = nullptr;
    std::int64_t latestStart = 0;
    for (const auto& entry : *entries) {
        auto c = entry.find(K::Category);
        if (c == entry.end() || c->second != category || !entry.count(K::StartTime) || !entry.count(K::Duration))
            continue;
        const std::int64_t start = TryLong(entry.at(K::StartTime)).value_or(0);
        // A start time that does not parse counts as 0 and so is never picked. On equal start
        // times the earlier entry in the list stays.
        if (start > latestStart) {
            latest = &entry;
            latestStart = start;
        }
    }
    if (!latest) return {};
    const std::int64_t duration = TryLong(latest->at(K::Duration)).value_or(0);
    TournamentStatus status;
    // The end second itself still counts as active: start 1000 with duration 500 is Active at 1500
    // and Inactive at 1501.
    status.state = latestStart + duration < nowUnix ? TournamentState::Inactive : TournamentState::Active;
    // Claim and rank are taken only as a pair; if either is missing, both keep their defaults. A
    // present but malformed is_claimed throws.
    if (latest->count(K::IsClaimed) && latest->count(K::Rank)) {
        status.isClaimed = IsTrue(latest->at(K::IsClaimed));
        status.rank = LeaderboardPage::WholeNumber(latest->at(K::Rank), K::Rank);
    }
    return status;
}

}  // namespace Quofen::NakamaClient
