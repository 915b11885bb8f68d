/*
 * Stores accounts, their linked devices and social tokens, named secrets and leaderboard records
 * in one SQLite database. An operation takes m_mutex, prepares a Statement, binds its values in
 * parameter order and steps it. Several hold the lock while calling others that take it too, such
 * as Create calling FindById, so m_mutex must be one that a thread can lock again. Account lookups
 * go through FindWhere, and ranks are not stored but worked out by RANKED on each read.
 */
#include "server/gameserver/GameServerDatabase.h"

#include <sqlite3.h>

#include "server/gameserver/TokenSigner.h"

namespace testsrv::gameserver {
namespace {

// One prepared statement; values are bound, never spliced into the text.
class Statement {
public:
    // If the SQL does not compile, m_stmt stays null and Step and Run return false.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Each Bind fills the next parameter, ?1 first, so the order of calls must follow the numbers.
    // SQLITE_TRANSIENT makes SQLite copy the text, so value may go away before the statement runs.
    Statement& Bind(const std::string& value) {
        sqlite3_bind_text(m_stmt, ++m_index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(std::int64_t value) {
        sqlite3_bind_int64(m_stmt, ++m_index, value);
        return *this;
    }
    Statement& BindNull() {
        sqlite3_bind_null(m_stmt, ++m_index);
        return *this;
    }
    // True while there is a row.
    bool Step() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }
    // True when a statement without rows ran to its end.
    bool Run() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_DONE; }
    std::string Text(int column) const {
        const auto* p = sqlite3_column_text(m_stmt, column);
        // A NULL column reads as an empty string. The bytes are copied because SQLite's pointer
        // does not outlast the next step.
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_index = 0;
};

// Runs at each open, hence IF NOT EXISTS. custom_id may be NULL in many rows, since UNIQUE treats
// NULLs as different, and the key of leaderboard_record allows an owner one record per board.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL DEFAULT '',
  avatar_url TEXT NOT NULL DEFAULT '', lang_tag TEXT NOT NULL DEFAULT 'en', location TEXT NOT NULL DEFAULT '',
  timezone TEXT NOT NULL DEFAULT '', metadata TEXT NOT NULL DEFAULT '{}', custom_id TEXT UNIQUE,
  create_time INTEGER NOT NULL, update_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS user_device (id TEXT PRIMARY KEY, user_id TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_social (kind TEXT NOT NULL, token TEXT NOT NULL, user_id TEXT NOT NULL,
  PRIMARY KEY (kind, token));
CREATE TABLE IF NOT EXISTS secret (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS leaderboard_record (
  leaderboard_id TEXT NOT NULL, owner_id TEXT NOT NULL, username TEXT NOT NULL DEFAULT '',
  score INTEGER NOT NULL, update_time INTEGER NOT NULL, PRIMARY KEY (leaderboard_id, owner_id));
)";

// FindWhere reads these by position, 0 to 10, so the order here and there must change together.
constexpr const char* USER_COLUMNS =
    "id, username, display_name, avatar_url, lang_tag, location, timezone, metadata, IFNULL(custom_id, ''), "
    "create_time, update_time";

// Records of a board, limited to the owners of one location when asked;
// ?2 is NULL for the whole board.
constexpr const char* RANKED = R"(
SELECT r.leaderboard_id, r.owner_id, r.username, r.score, r.update_time,
       ROW_NUMBER() OVER (ORDER BY r.score DESC, r.update_time ASC, r.owner_id ASC) AS rank
FROM leaderboard_record r LEFT JOIN users u ON u.id = r.owner_id
WHERE r.leaderboard_id = ?1 AND (?2 IS NULL OR u.location = ?2))";

LeaderboardRecord RecordOf(const Statement& s) {
    return {s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4), s.Int(5)};
}

// Binds one parameter in both cases, so ?2 is taken either way and the next value lands on ?3.
Statement& BindLocation(Statement& s, const std::optional<std::string>& location) {
    return location ? s.Bind(*location) : s.BindNull();
}

}  // namespace

GameServerDatabase::GameServerDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK ||
        !Exec(SCHEMA)) {
        // SQLite can hand back a handle even when opening fails, so it is closed here; closing a
        // null one does nothing.
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // Waits up to 2 s for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(m_db, 2000);
}

GameServerDatabase::~GameServerDatabase() { sqlite3_close(m_db); }

bool GameServerDatabase::Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// where becomes part of the SQL text, so it must be a fixed condition on ?1, as its callers here
// pass; only value is bound.
std::optional<StoredAccount> GameServerDatabase::FindWhere(const char* where, const std::string& value) {
    std::lock_guard lock(m_mutex);
    const std::string sql = std::string("SELECT ") + USER_COLUMNS + " FROM users WHERE " + where;
    Statement s(m_db, sql.c_str());
    s.Bind(value);
    if (!s.Step()) return std::nullopt;
    StoredAccount a{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5),
                    s.Text(6), s.Text(7), s.Text(8), s.Int(9), s.Int(10), {}};
    Statement devices(m_db, "SELECT id FROM user_device WHERE user_id = ?1 ORDER BY id");
    devices.Bind(a.Id);
    while (devices.Step()) a.Devices.push_back(devices.Text(0));
    return a;
}

std::optional<StoredAccount> GameServerDatabase::FindById(const std::string& userId) { return FindWhere("id = ?1", userId); }

std::optional<StoredAccount> GameServerDatabase::FindByDevice(const std::string& deviceId) {
    // An unknown device makes the subquery NULL, which equals no id, so nothing is found.
    return FindWhere("id = (SELECT user_id FROM user_device WHERE id = ?1)", deviceId);
}

std::optional<StoredAccount> GameServerDatabase::FindByCustomId(const std::string& customId) {
    return FindWhere("custom_id = ?1", customId);
}

bool GameServerDatabase::UsernameTaken(const std::string& username, const std::string& exceptUserId) {
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT 1 FROM users WHERE username = ?1 AND id <> ?2");
    s.Bind(username).Bind(exceptUserId);
    return s.Step();
}

std::optional<StoredAccount> GameServerDatabase::Create(const std::string& username, const std::string& deviceId,
                                                        const std::string& customId, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    const std::string id = RandomUuid();
    // The user and device rows go in together: if either insert fails, for instance on a username,
    // custom id or device that is taken, both are undone and the caller gets nullopt.
    Exec("BEGIN");
    Statement insert(m_db,
                     "INSERT INTO users (id, username, custom_id, create_time, update_time) VALUES (?1, ?2, ?3, ?4, ?4)");
    insert.Bind(id).Bind(username);
    // Stored as NULL, because UNIQUE would let just one account have an empty custom id.
    if (customId.empty()) insert.BindNull();
    else insert.Bind(customId);
    bool ok = insert.Bind(now).Run();
    if (ok && !deviceId.empty()) {
        Statement device(m_db, "INSERT INTO user_device (id, user_id) VALUES (?1, ?2)");
        ok = device.Bind(deviceId).Bind(id).Run();
    }
    Exec(ok ? "COMMIT" : "ROLLBACK");
    if (!ok) return std::nullopt;
    return FindById(id);
}

GameServerDatabase::Outcome GameServerDatabase::Update(const std::string& userId, const AccountChange& change,
                                                       std::int64_t now) {
    // The lock is held from the checks to the writes, so no other thread using this object can
    // take the name in between.
    std::lock_guard lock(m_mutex);
    if (!FindById(userId)) return Outcome::NotFound;
    if (change.Username && UsernameTaken(*change.Username, userId)) return Outcome::Conflict;
    const std::pair<const char*, const std::optional<std::string>*> fields[] = {
        {"UPDATE users SET username = ?2, update_time = ?3 WHERE id = ?1", &change.Username},
        {"UPDATE users SET display_name = ?2, update_time = ?3 WHERE id = ?1", &change.DisplayName},
        {"UPDATE users SET avatar_url = ?2, update_time = ?3 WHERE id = ?1", &change.AvatarUrl},
        {"UPDATE users SET lang_tag = ?2, update_time = ?3 WHERE id = ?1", &change.LangTag},
        {"UPDATE users SET location = ?2, update_time = ?3 WHERE id = ?1", &change.Location},
        {"UPDATE users SET timezone = ?2, update_time = ?3 WHERE id = ?1", &change.Timezone},
    };
    // Only fields that are set are written; one set to an empty string is written as empty.
    for (const auto& [sql, value] : fields) {
        if (!*value) continue;
        Statement s(m_db, sql);
        if (!s.Bind(userId).Bind(**value).Bind(now).Run()) return Outcome::Conflict;
    }
    return Outcome::Ok;
}

GameServerDatabase::Outcome GameServerDatabase::SetMetadata(const std::string& userId, const std::string& metadata,
                                                            std::int64_t now) {
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "UPDATE users SET metadata = ?2, update_time = ?3 WHERE id = ?1");
    s.Bind(userId).Bind(metadata).Bind(now).Run();
    return sqlite3_changes(m_db) > 0 ? Outcome::Ok : Outcome::NotFound;
}

GameServerDatabase::Outcome GameServerDatabase::LinkDevice(const std::string& userId, const std::string& deviceId) {
    std::lock_guard lock(m_mutex);
    // Linking a device again to the same user is Ok; one that belongs to another user is a
    // conflict.
    if (auto owner = FindByDevice(deviceId)) return owner->Id == userId ? Outcome::Ok : Outcome::Conflict;
    Statement s(m_db, "INSERT INTO user_device (id, user_id) VALUES (?1, ?2)");
    return s.Bind(deviceId).Bind(userId).Run() ? Outcome::Ok : Outcome::Conflict;
}

GameServerDatabase::Outcome GameServerDatabase::LinkCustom(const std::string& userId, const std::string& customId) {
    std::lock_guard lock(m_mutex);
    if (auto owner = FindByCustomId(customId)) return owner->Id == userId ? Outcome::Ok : Outcome::Conflict;
    // An account has one custom id, so a new one replaces the old.
    Statement s(m_db, "UPDATE users SET custom_id = ?2 WHERE id = ?1");
    return s.Bind(userId).Bind(customId).Run() ? Outcome::Ok : Outcome::Conflict;
}

GameServerDatabase::Outcome GameServerDatabase::LinkSocial(const std::string& userId, const std::string& kind,
                                                           const std::string& token) {
    std::lock_guard lock(m_mutex);
    // A token belongs to its kind, so the same text under two kinds makes two separate links.
    Statement find(m_db, "SELECT user_id FROM user_social WHERE kind = ?1 AND token = ?2");
    find.Bind(kind).Bind(token);
    if (find.Step()) return find.Text(0) == userId ? Outcome::Ok : Outcome::Conflict;
    Statement s(m_db, "INSERT INTO user_social (kind, token, user_id) VALUES (?1, ?2, ?3)");
    return s.Bind(kind).Bind(token).Bind(userId).Run() ? Outcome::Ok : Outcome::Conflict;
}

int GameServerDatabase::AccountCount() {
    std::lock_guard lock(m_mutex);
    Statement s(m_db, "SELECT COUNT(*) FROM users");
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

std::string GameServerDatabase::Secret(const std::string& name) {
    std::lock_guard lock(m_mutex);
    // The first call for a name stores a random value; on later calls the insert is ignored and
    // the stored value is read, so a name keeps its secret as long as the database lasts.
    Statement insert(m_db, "INSERT OR IGNORE INTO secret (name, value) VALUES (?1, ?2)");
    insert.Bind(name).Bind(RandomHex(32)).Run();
    Statement read(m_db, "SELECT value FROM secret WHERE name = ?1");
    read.Bind(name);
    return read.Step() ? read.Text(0) : RandomHex(32);
}

void GameServerDatabase::WriteRecord(const LeaderboardRecord& record, bool keepBest) {
    std::lock_guard lock(m_mutex);
    // With keepBest a row changes only for a higher score: against a stored 500, a 450 or another
    // 500 leaves all of it alone, username and time included, so the earlier 500 keeps its place
    // among ties, while 520 replaces it. Without keepBest the new record wins whatever its score.
    // The values go in by position, so they must follow the column order in SCHEMA.
    Statement s(m_db, keepBest ? R"(INSERT INTO leaderboard_record VALUES (?1, ?2, ?3, ?4, ?5)
        ON CONFLICT (leaderboard_id, owner_id) DO UPDATE SET username = excluded.username,
          score = excluded.score, update_time = excluded.update_time WHERE excluded.score > score)"
                               : R"(INSERT INTO leaderboard_record VALUES (?1, ?2, ?3, ?4, ?5)
        ON CONFLICT (leaderboard_id, owner_id) DO UPDATE SET username = excluded.username,
          score = excluded.score, update_time = excluded.update_time)");
    s.Bind(record.LeaderboardId).Bind(record.OwnerId).Bind(record.Username).Bind(record.Score).Bind(record.UpdateTime).Run();
}

std::vector<LeaderboardRecord> GameServerDatabase::ReadRecords(const std::string& leaderboardId, int limit, int offset,
                                                               const std::optional<std::string>& onlyLocation) {
    std::lock_guard lock(m_mutex);
    // Ranks start at 1 and are unique: scores 500, 500, 400 rank 1, 2, 3, with the earlier update
    // first in the tie. Limit 10 and offset 20 give ranks 21 to 30. With a location the filter
    // comes before the numbering, so ranks count within that location.
    const std::string sql = std::string(RANKED) + " ORDER BY rank LIMIT ?3 OFFSET ?4";
    Statement s(m_db, sql.c_str());
    s.Bind(leaderboardId);
    BindLocation(s, onlyLocation).Bind(static_cast<std::int64_t>(limit)).Bind(static_cast<std::int64_t>(offset));
    std::vector<LeaderboardRecord> out;
    while (s.Step()) out.push_back(RecordOf(s));
    return out;
}

int GameServerDatabase::CountRecords(const std::string& leaderboardId, const std::optional<std::string>& onlyLocation) {
    std::lock_guard lock(m_mutex);
    // The filter repeats the one in RANKED and must change with it, or the count would no longer
    // fit the records that ReadRecords pages through.
    Statement s(m_db, R"(SELECT COUNT(*) FROM leaderboard_record r LEFT JOIN users u ON u.id = r.owner_id
        WHERE r.leaderboard_id = ?1 AND (?2 IS NULL OR u.location = ?2))");
    s.Bind(leaderboardId);
    BindLocation(s, onlyLocation);
    return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

std::optional<LeaderboardRecord> GameServerDatabase::OwnerRecord(const std::string& leaderboardId,
                                                                 const std::string& ownerId,
                                                                 const std::optional<std::string>& onlyLocation) {
    std::lock_guard lock(m_mutex);
    // The owner is picked outside the ranked query; the same test inside would leave one row,
    // ranked 1 whatever its score. No row comes back if the owner has no record on the board or,
    // when a location is given, is not in it.
    const std::string sql = "SELECT * FROM (" + std::string(RANKED) + ") WHERE owner_id = ?3";
    Statement s(m_db, sql.c_str());
    s.Bind(leaderboardId);
    BindLocation(s, onlyLocation).Bind(ownerId);
    if (!s.Step()) return std::nullopt;
    return RecordOf(s);
}

}  // namespace testsrv::gameserver
