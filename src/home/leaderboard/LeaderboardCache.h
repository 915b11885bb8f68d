#pragma once
// What the boards keep on the device and show before any page arrives: one
// page per save file, as JSON under the encrypted store's default entry;
// the player's own row from local data and the names the backend client
// stored; and the time limit shared by the reads of one fetch.
#include <optional>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"
#include "framework/ports/LeaderboardRecords.h"

namespace Quofen::Tessiro::UI {

class LeaderboardCache {
public:
    using Page = LeaderboardRecords::LeaderboardData;
    using Row = LeaderboardRecords::UserLeaderboardData;

    // The backend client's own preference keys: the names and region it
    // last stored for this player.
    static constexpr const char* PREF_USERNAME = "nakama.username";
    static constexpr const char* PREF_DISPLAY_NAME = "nakama.display_name";
    static constexpr const char* PREF_COUNTRY_CODE = "nakama.username_country_code";

    static bool Exists(const std::string& file);
    // The stored text; empty when there is none. A load that fails is empty
    // too, with the reason in `error` when one is given.
    static std::string Load(const std::string& file, std::string* error = nullptr);
    // The page a text holds; none for empty text or text that is no page.
    static std::optional<Page> Parse(const std::string& text);
    // Empty for no page.
    static std::string ToText(const std::optional<Page>& page);
    // A failed write is tried once more over a fresh file.
    static bool Write(const std::string& file, const std::string& text);

    // The player's row as shown while no page is there: the local look and
    // score with the names and region the backend stored (empty when absent).
    static Row LocalRow();
    static std::string Username();
    static std::string DisplayName();
    // The premium mark of the player's rows.
    static bool IsPlayerVip();

    // One token for every read of a fetch: it fires after `seconds` or when
    // `linked` is cancelled, whichever comes first.
    static engine::CancellationTokenSource LimitedSource(double seconds, engine::CancellationToken linked = {});
};

}  // namespace Quofen::Tessiro::UI
