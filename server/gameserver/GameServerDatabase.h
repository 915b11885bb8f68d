#pragma once
// The stand-in's storage in SQLite: accounts with their devices and custom
// ids, and leaderboard records. Every statement is prepared with bound
// values; one lock serialises the connection across the server's threads.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace testsrv::gameserver {

struct StoredAccount {
    std::string Id;
    std::string Username;
    std::string DisplayName;
    std::string AvatarUrl;
    std::string LangTag;
    std::string Location;
    std::string Timezone;
    std::string Metadata = "{}";
    std::string CustomId;
    std::int64_t CreateTime = 0;
    std::int64_t UpdateTime = 0;
    std::vector<std::string> Devices;
};

struct LeaderboardRecord {
    std::string LeaderboardId;
    std::string OwnerId;
    std::string Username;
    std::int64_t Score = 0;
    std::int64_t UpdateTime = 0;
    std::int64_t Rank = 0;  // 1-based, filled by reads
};

// Fields of an account update; empty ones stay.
struct AccountChange {
    std::optional<std::string> Username, DisplayName, AvatarUrl, LangTag, Location, Timezone;
};

class GameServerDatabase {
public:
    enum class Outcome { Ok, NotFound, Conflict };

    // ":memory:" or a file path; false from IsOpen when it cannot be opened.
    explicit GameServerDatabase(const std::string& path);
    ~GameServerDatabase();
    GameServerDatabase(const GameServerDatabase&) = delete;
    GameServerDatabase& operator=(const GameServerDatabase&) = delete;
    bool IsOpen() const { return m_db != nullptr; }

    std::optional<StoredAccount> FindById(const std::string& userId);
    std::optional<StoredAccount> FindByDevice(const std::string& deviceId);
    std::optional<StoredAccount> FindByCustomId(const std::string& customId);
    bool UsernameTaken(const std::string& username, const std::string& exceptUserId = {});
    // A new account with this device or custom id linked to it.
    std::optional<StoredAccount> Create(const std::string& username, const std::string& deviceId,
                                        const std::string& customId, std::int64_t now);
    Outcome Update(const std::string& userId, const AccountChange& change, std::int64_t now);
    Outcome SetMetadata(const std::string& userId, const std::string& metadata, std::int64_t now);
    Outcome LinkDevice(const std::string& userId, const std::string& deviceId);
    Outcome LinkCustom(const std::string& userId, const std::string& customId);
    Outcome LinkSocial(const std::string& userId, const std::string& kind, const std::string& token);
    int AccountCount();
    // A random secret kept under `name`, made on first use.
    std::string Secret(const std::string& name);

    // Keeps the better score ("best") or the newest ("set").
    void WriteRecord(const LeaderboardRecord& record, bool keepBest);
    // Ordered by score (highest first), then by who got there first; ranks
    // count across the whole board, or across `onlyLocation` when given.
    std::vector<LeaderboardRecord> ReadRecords(const std::string& leaderboardId, int limit, int offset,
                                               const std::optional<std::string>& onlyLocation);
    int CountRecords(const std::string& leaderboardId, const std::optional<std::string>& onlyLocation);
    std::optional<LeaderboardRecord> OwnerRecord(const std::string& leaderboardId, const std::string& ownerId,
                                                 const std::optional<std::string>& onlyLocation);

private:
    std::optional<StoredAccount> FindWhere(const char* sql, const std::string& value);
    bool Exec(const char* sql);

    sqlite3* m_db = nullptr;
    std::recursive_mutex m_mutex;
};

}  // namespace testsrv::gameserver
