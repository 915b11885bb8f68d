#pragma once
// A local stand-in of the game server for tests and local play, on
// loopback: the REST endpoints the game uses (device and custom logins,
// session refresh, account read and update, account links, server functions
// by id) with the real server's reply shapes, signed tokens with a chosen
// expiry and SQLite storage. Test hooks make it fail, wait, answer with a
// chosen status or with malformed JSON, and it records every raw request.
//
// It is a development tool: the game's client is written against the real
// server's API and must not need anything only this one does.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/gameserver/GameServerDatabase.h"
#include "server/gameserver/TokenSigner.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsrv::gameserver {

struct StandInSettings {
    std::string ServerKey;
    std::string HttpKey;
    std::string DatabasePath = ":memory:";
    std::chrono::seconds TokenExpiry{2 * 3600};
    std::chrono::seconds RefreshTokenExpiry{30 * 24 * 3600};
    // Server functions accept only the session, and only for the user the
    // payload's "user_id" names.
    bool RequireSession = false;
};

struct GameServerRequest {
    std::string Method;
    std::string Path;    // decoded, without the query
    std::string Target;  // as sent, query included
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    std::string Header(const std::string& name) const;  // "" when absent
};

class GameServerStandIn {
public:
    // Seconds since the epoch; tests may move it.
    using Clock = std::function<std::int64_t()>;

    explicit GameServerStandIn(StandInSettings settings);
    ~GameServerStandIn();
    GameServerStandIn(const GameServerStandIn&) = delete;
    GameServerStandIn& operator=(const GameServerStandIn&) = delete;

    // Listens on 127.0.0.1 at `port` (0: a port the system picks).
    bool Start(int port = 0);
    void Stop();
    int Port() const { return m_port; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
    bool DatabaseOpen() const { return m_db.IsOpen(); }

    // Test hooks, by decoded path ("/v2/account", "/v2/rpc/<id>"); `times`
    // answers are affected, or every one when it is negative.
    void FailWith(const std::string& path, int status, std::string body = {}, int times = -1);
    void Malformed(const std::string& path, int times = -1);  // a 200 whose body is not JSON
    void Delay(const std::string& path, std::chrono::milliseconds wait, int times = -1);
    void ClearFaults();
    void SetTokenExpiry(std::chrono::seconds expiry);
    void SetRefreshTokenExpiry(std::chrono::seconds expiry);
    void SetRefreshKeepsToken(bool keep);  // false: a refresh answers without a refresh token
    void SetRequireSession(bool require);
    void SetClock(Clock clock);

    std::vector<GameServerRequest> Requests() const;
    int RequestCount(const std::string& path) const;
    void ClearRequests();

    GameServerDatabase& Database() { return m_db; }
    // A token for a user, signed as a login would sign it.
    std::string IssueToken(const std::string& userId, const std::string& username, std::chrono::seconds expiry);

private:
    struct Fault {
        enum class Kind { Status, Malformed, Delay } What = Kind::Status;
        int Status = 0;
        std::string Body;
        std::chrono::milliseconds Wait{0};
        int Times = -1;
    };
    struct Reply {
        int Status = 200;
        std::string Body;
    };

    void Handle(const httplib::Request& req, httplib::Response& res);
    Reply Route(const httplib::Request& req);
    Reply Authenticate(const httplib::Request& req, bool custom);
    Reply Refresh(const httplib::Request& req);
    Reply GetAccount(const TokenClaims& who);
    Reply UpdateAccount(const TokenClaims& who, const httplib::Request& req);
    Reply Link(const TokenClaims& who, const std::string& kind, const httplib::Request& req);
    Reply Rpc(const httplib::Request& req, const std::string& id);
    std::optional<TokenClaims> Bearer(const httplib::Request& req);
    bool BasicAuthOk(const httplib::Request& req) const;
    Reply SessionFor(const StoredAccount& account, bool created);
    std::optional<Fault> TakeFault(const std::string& path);
    std::int64_t Now() const;

    StandInSettings m_settings;
    GameServerDatabase m_db;
    TokenSigner m_tokens;
    TokenSigner m_refreshTokens;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::map<std::string, Fault> m_faults;
    std::vector<GameServerRequest> m_requests;
    bool m_refreshKeepsToken = true;
    Clock m_clock;
};

}  // namespace testsrv::gameserver
