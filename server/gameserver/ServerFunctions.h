#pragma once
// The server functions the game calls, as the stand-in runs them on its
// SQLite storage: leaderboard pages and score submissions, avatar, frame,
// premium and other metadata updates, the leaderboard metadata, the
// currency check, and the tournament calls (one tournament of each category
// a week).
// Requests are flat JSON objects of strings; replies are JSON objects.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/gameserver/GameServerDatabase.h"

namespace testsrv::gameserver {

class ServerFunctions {
public:
    struct Outcome {
        enum class Kind { Ok, NotFound, Failed } What = Kind::Ok;
        nlohmann::ordered_json Reply;  // when Ok
        int Code = 0;                  // when Failed: the function's error code
        std::string Message;
    };
    using Payload = std::map<std::string, std::string>;

    explicit ServerFunctions(GameServerDatabase& db) : m_db(db) {}

    static bool Exists(const std::string& id);
    Outcome Call(const std::string& id, const Payload& payload, std::int64_t now);

private:
    Outcome Ranking(const Payload& p, bool battle);
    Outcome SubmitScore(const Payload& p, std::int64_t now);
    Outcome MergeMetadata(const Payload& p, const std::map<std::string, std::string>& fields, std::int64_t now);
    Outcome ValidateCurrency(const Payload& p);
    Outcome TournamentCall(const std::string& id, const Payload& p, std::int64_t now);
    nlohmann::ordered_json AccountJson(const StoredAccount& account) const;

    GameServerDatabase& m_db;
};

}  // namespace testsrv::gameserver
