/*
 * Turns a function id and a flat map of string parameters into a JSON reply, a numbered failure or
 * a not-found result. Exists looks the id up in the FUNCTIONS table, while Call has its own chain
 * of comparisons, so a new function has to be added to both. Handlers that act on a player load
 * the account through m_db before they write anything, and they take the time from the now
 * argument instead of reading a clock. Player metadata is one JSON document that is read, changed
 * and stored whole, by MergeMetadata and TournamentCall alike.
 */
#include "server/gameserver/ServerFunctions.h"

#include "server/gameserver/TokenSigner.h"

#include <array>
#include <charconv>

namespace testsrv::gameserver {
namespace {

using Json = nlohmann::ordered_json;
using Outcome = ServerFunctions::Outcome;

constexpr int INVALID_ARGUMENT = 3;
constexpr int NOT_FOUND = 5;
constexpr int MAX_PAGE = 100;

// Leaves Reply null. SubmitScore and TournamentCall do not use this: they report errors as an
// "error" key inside an Ok reply, so a caller has to look in both places.
Outcome Fail(int code, std::string message) {
    Outcome o;
    o.What = Outcome::Kind::Failed;
    o.Code = code;
    o.Message = std::move(message);
    return o;
}

// What keeps its default of Kind::Ok, so only the reply has to be filled in.
Outcome Ok(Json reply) {
    Outcome o;
    o.Reply = std::move(reply);
    return o;
}

std::string Get(const ServerFunctions::Payload& p, const std::string& key) {
    auto it = p.find(key);
    return it == p.end() ? std::string() : it->second;
}

// The whole text must be one decimal number that fits 64 bits. "12" gives 12 and "-5" gives -5,
// while "", "12a", "+5" and an overflowing number give nullopt, because from_chars accepts no plus
// sign and must stop exactly at the end.
std::optional<std::int64_t> Number(const std::string& text) {
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Score and rank go out as decimal strings, which keeps scores above 2^53 exact for readers that
// hold JSON numbers as doubles.
Json RecordJson(const LeaderboardRecord& r) {
    Json j;
    j["leaderboard_id"] = r.LeaderboardId;
    j["owner_id"] = r.OwnerId;
    j["username"] = r.Username;
    j["score"] = std::to_string(r.Score);
    j["rank"] = std::to_string(r.Rank);
    return j;
}

// With exceptions off, text that does not parse yields a discarded value, which is no object. That
// case, and arrays, numbers or null, become {}, so callers can index the result by key without a
// check.
Json MetadataObject(const std::string& text) {
    auto json = Json::parse(text, nullptr, false);
    return json.is_object() ? json : Json::object();
}

// The length is written out: too small a number does not compile, and too large a one leaves null
// pointers that Exists would compare against.
const std::array<const char*, 13> FUNCTIONS = {
    "leaderboard_utils.get_leaderboard_ranking", "leaderboard_utils.get_leaderboard_battle_online",
    "clientrpc.leaderboard_submit_score_rpc",    "user_utils.update_avatar_frame",
    "user_utils.update_vip_status",              "user_utils.update_user_metadata_field",
    "user_utils.update_user_metadata",           "leaderboard_utils.get_leaderboard_metadata",
    "clientrpc.join_tournament",                 "clientrpc.update_tournament_score",
    "clientrpc.get_tournament_info",             "clientrpc.claim_tournament_prize",
    "clientrpc.validate_local_currency_transaction",
};

}  // namespace

// Each id in the table has a branch in Call, so true here means Call will not answer with
// Kind::NotFound.
bool ServerFunctions::Exists(const std::string& id) {
    for (const char* f : FUNCTIONS)
        if (id == f) return true;
    return false;
}

// The stored metadata text is parsed and nested as an object, so the client does not have to
// decode a string within the JSON.
Json ServerFunctions::AccountJson(const StoredAccount& a) const {
    Json j;
    j["user_id"] = a.Id;
    j["username"] = a.Username;
    j["display_name"] = a.DisplayName;
    j["location"] = a.Location;
    j["metadata"] = MetadataObject(a.Metadata);
    return j;
}

Outcome ServerFunctions::Call(const std::string& id, const Payload& p, std::int64_t now) {
    if (id == "leaderboard_utils.get_leaderboard_ranking") return Ranking(p, false);
    if (id == "leaderboard_utils.get_leaderboard_battle_online") return Ranking(p, true);
    if (id == "clientrpc.leaderboard_submit_score_rpc") return SubmitScore(p, now);
    if (id == "user_utils.update_avatar_frame") {
        std::map<std::string, std::string> fields;
        // A key that was not sent is left out of the merge, so a call with frame_id alone keeps
        // the stored avatar_id.
        for (const char* key : {"avatar_id", "frame_id"})
            if (p.count(key)) fields[key] = Get(p, key);
        return MergeMetadata(p, fields, now);
    }
    if (id == "user_utils.update_vip_status") {
        std::map<std::string, std::string> fields;
        if (p.count("is_vip")) fields["is_vip"] = Get(p, "is_vip");
        return MergeMetadata(p, fields, now);
    }
    if (id == "user_utils.update_user_metadata_field") {
        const std::string field = Get(p, "field_update");
        // Only the field name is required; a missing new_value is stored as an empty string.
        if (field.empty()) return Fail(INVALID_ARGUMENT, "field_update is required");
        return MergeMetadata(p, {{field, Get(p, "new_value")}}, now);
    }
    if (id == "user_utils.update_user_metadata") {
        std::map<std::string, std::string> fields;
        // Named, not a temporary in the loop head: GCC 12 misreads the temporary as uninitialised.
        const auto metadata = MetadataObject(Get(p, "metadata"));
        // Values end up as strings: "x" stays x, while 5 becomes "5" and {"a":1} becomes its JSON
        // text. Metadata that is no object gives no fields, and the stored document is then
        // written back with nothing added.
        for (const auto& [key, value] : metadata.items())
            fields[key] = value.is_string() ? value.get<std::string>() : value.dump();
        return MergeMetadata(p, fields, now);
    }
    if (id == "leaderboard_utils.get_leaderboard_metadata") {
        if (Get(p, "leaderboard_id").empty()) return Fail(INVALID_ARGUMENT, "leaderboard_id is required");
        // The value is the text "{}", not a nested object as in AccountJson.
        return Ok(Json{{"metadata", "{}"}});
    }
    if (id == "clientrpc.validate_local_currency_transaction") return ValidateCurrency(p);
    if (id == "clientrpc.join_tournament" || id == "clientrpc.update_tournament_score" ||
        id == "clientrpc.get_tournament_info" || id == "clientrpc.claim_tournament_prize")
        return TournamentCall(id, p, now);
    // NotFound speaks of the function id only; an unknown player is reported by the handlers in
    // their own way.
    Outcome o;
    o.What = Outcome::Kind::NotFound;
    return o;
}

// Builds one page of records with the matching accounts, plus the caller's own record and the
// cursors. battle does no more than switch off the local filter.
Outcome ServerFunctions::Ranking(const Payload& p, bool battle) {
    const std::string board = Get(p, "leaderboard_id");
    const std::string userId = Get(p, "user_id");
    if (board.empty() || userId.empty()) return Fail(INVALID_ARGUMENT, "leaderboard_id and user_id are required");
    const auto owner = m_db.FindById(userId);
    if (!owner) return Fail(NOT_FOUND, "user not found");
    int limit = static_cast<int>(Number(Get(p, "limit")).value_or(MAX_PAGE));
    // Keeps the page between 1 and 100 records: "0" gives 1, "250" gives 100, and a missing or
    // malformed limit gives 100.
    limit = std::clamp(limit, 1, MAX_PAGE);
    // The cursor is a plain record offset. A missing, malformed or negative one starts at the
    // first record.
    const int offset = static_cast<int>(std::max<std::int64_t>(0, Number(Get(p, "cursor")).value_or(0)));
    // The same value goes to ReadRecords, OwnerRecord and CountRecords, so that the page, the
    // player's rank and the total describe one set of records. Only the exact text "True" turns
    // the filter on.
    std::optional<std::string> location;
    if (!battle && Get(p, "is_local_leaderboard") == "True") location = owner->Location;

    const auto records = m_db.ReadRecords(board, limit, offset, location);
    Json recordList = Json::array();
    Json accountList = Json::array();
    for (const auto& r : records) {
        recordList.push_back(RecordJson(r));
        // A record whose account is gone adds nothing here, so the two lists can differ in length
        // and must be matched by owner id, not by position.
        if (auto account = m_db.FindById(r.OwnerId)) accountList.push_back(AccountJson(*account));
    }
    Json reply;
    reply["records"] = recordList;
    reply["accounts"] = accountList;
    if (auto own = m_db.OwnerRecord(board, userId, location)) {
        reply["owner_record"] = RecordJson(*own);
    } else {
        // A player without a record stands at the default score, unranked.
        LeaderboardRecord none{board, userId, owner->Username, Number(Get(p, "default_score")).value_or(0), 0, 0};
        reply["owner_record"] = RecordJson(none);
    }
    reply["owner_account"] = AccountJson(*owner);
    const int total = m_db.CountRecords(board, location);
    // With 250 records and a limit of 100, offset 0 gives next_cursor "100"; offset 200 returns 50
    // records, reaches 250 and gives no next_cursor.
    if (offset + static_cast<int>(records.size()) < total)
        reply["next_cursor"] = std::to_string(offset + static_cast<int>(records.size()));
    // An offset smaller than the page size goes back to the start: offset 30 with limit 100 gives
    // "0".
    if (offset > 0) reply["prev_cursor"] = std::to_string(std::max(0, offset - limit));
    return Ok(reply);
}

Outcome ServerFunctions::SubmitScore(const Payload& p, std::int64_t now) {
    const std::string board = Get(p, "leaderboard_id");
    const std::string userId = Get(p, "user_id");
    const auto score = Number(Get(p, "score"));
    if (board.empty() || userId.empty() || !score) return Ok(Json{{"error", "score, leaderboard_id and user_id are required"}});
    const auto owner = m_db.FindById(userId);
    if (!owner) return Ok(Json{{"error", "user not found"}});
    // The star board keeps the best total; a battle board holds the mode's current points.
    const bool keepBest = board.rfind("leaderboard_ranking_", 0) != 0;
    m_db.WriteRecord({board, userId, owner->Username, *score, now, 0}, keepBest);
    std::optional<std::string> location;
    if (Get(p, "is_local_leaderboard") == "True") location = owner->Location;
    // Read back after the write, because a kept best score can differ from the one sent and the
    // rank is known only now. Without a record under this filter the reply has the sent score and
    // rank 0.
    const auto own = m_db.OwnerRecord(board, userId, location);
    return Ok(Json{{"score", std::to_string(own ? own->Score : *score)}, {"rank", std::to_string(own ? own->Rank : 0)}});
}

// Keys outside fields survive: {"a":"1"} merged with b=2 is stored as {"a":"1","b":"2"}. Stored
// text that is no object is replaced by the new fields alone.
Outcome ServerFunctions::MergeMetadata(const Payload& p, const std::map<std::string, std::string>& fields,
                                       std::int64_t now) {
    const std::string userId = Get(p, "user_id");
    const auto account = m_db.FindById(userId);
    if (!account) return Fail(NOT_FOUND, "user not found");
    Json metadata = MetadataObject(account->Metadata);
    for (const auto& [key, value] : fields) metadata[key] = value;
    m_db.SetMetadata(userId, metadata.dump(), now);
    return Ok(Json{{"result", true}});
}

// One tournament of each category (1 to 3) runs per calendar week; its board
// is a leaderboard of its own, and a joined player's entry lives in the
// account metadata under "tournaments_data", keyed by category.
Outcome ServerFunctions::TournamentCall(const std::string& id, const Payload& p, std::int64_t now) {
    constexpr std::int64_t WEEK = 7 * 24 * 3600;
    const std::string userId = Get(p, "user_id");
    const std::string category = Get(p, "tournament_category");
    if (category != "1" && category != "2" && category != "3") return Ok(Json{{"error", "unknown tournament_category"}});
    const auto account = m_db.FindById(userId);
    if (!account) return Ok(Json{{"error", "user not found"}});
    // Integer division rounds down to a multiple of 604800, so now = 1000000 gives 604800. Weeks
    // are counted from time zero, not from a Monday.
    const std::int64_t start = now / WEEK * WEEK;
    // The start time is part of the name, so a new week begins on an empty board with no reset.
    const std::string board = "tournament_" + category + "_" + std::to_string(start);
    const Json tournament{{"title", "Tournament " + category},
                          {"description", "A week of play"},
                          {"start_time", std::to_string(start)},
                          {"duration", std::to_string(WEEK)}};
    Json metadata = MetadataObject(account->Metadata);
    // Indexing creates a null entry when the key is missing, which the next line turns into an
    // object. The reference points into metadata, whose ordered storage may move when it grows, so
    // no other top-level key may be added while entries is in use.
    Json& entries = metadata["tournaments_data"];
    if (!entries.is_object()) entries = Json::object();
    // An entry left from an earlier week has another start_time and counts as not joined.
    const bool joined = entries.contains(category) && entries[category].value("start_time", "") == std::to_string(start);
    // Replaces the category's entry and stores the whole metadata. The rank is read from the board
    // at this moment, so a score has to be written before this is called.
    const auto saveEntry = [&](bool claimed) {
        const auto own = m_db.OwnerRecord(board, userId, std::nullopt);
        entries[category] = Json{{"category", category},
                                 {"start_time", std::to_string(start)},
                                 {"duration", std::to_string(WEEK)},
                                 {"is_claimed", claimed ? "true" : "false"},
                                 {"rank", std::to_string(own ? own->Rank : 0)}};
        m_db.SetMetadata(userId, metadata.dump(), now);
    };

    if (id == "clientrpc.join_tournament") {
        // Joining again in the same week leaves the entry alone, and joining writes no score
        // record.
        if (!joined) saveEntry(false);
        return Ok(Json{{"message", "joined"}, {"tournament_id", board}, {"tournament", tournament}});
    }
    if (!joined) return Ok(Json{{"error", "not joined"}});
    if (id == "clientrpc.update_tournament_score") {
        const auto score = Number(Get(p, "score"));
        const std::string op = Get(p, "operator");
        if (!score || (op != "best" && op != "incr")) return Ok(Json{{"error", "score and operator are required"}});
        std::int64_t value = *score;
        // The sum is made here and written with keepBest off: 40 stored and 5 sent writes 45. A
        // player without a record starts from the sent score. For "best" the raw score is written
        // and keepBest is on.
        if (op == "incr")
            if (const auto own = m_db.OwnerRecord(board, userId, std::nullopt)) value += own->Score;
        m_db.WriteRecord({board, userId, account->Username, value, now, 0}, op == "best");
        saveEntry(false);
        return Ok(Json{{"message", "score updated"}});
    }
    // A past week's entry has already failed the joined check, so a claim that gets here is for
    // the week still running.
    if (id == "clientrpc.claim_tournament_prize") return Ok(Json{{"error", "the tournament has not ended"}});

    Json records = Json::array();
    Json accounts = Json::array();
    for (const auto& r : m_db.ReadRecords(board, MAX_PAGE, 0, std::nullopt)) {
        records.push_back(RecordJson(r));
        if (auto a = m_db.FindById(r.OwnerId)) accounts.push_back(AccountJson(*a));
    }
    Json reply{{"records", records}, {"accounts", accounts}, {"owner_account", AccountJson(*account)},
               {"tournament", tournament}};
    // Unlike Ranking, no default record is made up: the key is missing until the player has a
    // score. The value is an array of one.
    if (const auto own = m_db.OwnerRecord(board, userId, std::nullopt)) reply["owner_records"] = Json::array({RecordJson(*own)});
    return Ok(reply);
}

// Hashes the four fields joined by dashes in this fixed order, for example "100-gold-50-shop", and
// compares with the sent hash as text. Sha256Hex gives lower-case digits, so an upper-case hash
// does not match. A mismatch is a false result, not a failure.
Outcome ServerFunctions::ValidateCurrency(const Payload& p) {
    const std::string text = Get(p, "prevAmount") + "-" + Get(p, "currencyName") + "-" + Get(p, "amount") + "-" +
                             Get(p, "source");
    return Ok(Json{{"result", Sha256Hex(text) == Get(p, "hash")}});
}

}  // namespace testsrv::gameserver
