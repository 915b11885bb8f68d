#pragma once
// A client of the game server's public REST API (version 2): device and
// custom logins, session refresh, account read and update, account links
// and server functions by id. Every call is an engine::Task that resumes on
// the main thread (the HTTP client is pumped there) and fails with
// ApiResponseError (an error reply) or ClientError (anything else).
//
// Credentials go only where ServerAddress allows: a client made for a plain
// http address other than loopback refuses every call before sending.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "services/gameserver/Account.h"
#include "services/gameserver/ServerAddress.h"
#include "services/gameserver/Session.h"
#include "services/gameserver/Socket.h"

namespace services::gameserver {

struct ClientSettings {
    std::string ServerUrl;  // "scheme://host[:port]" with or without a trailing "/"
    std::string ServerKey;  // for the logins and the refresh (Basic authorisation)
    std::chrono::milliseconds Timeout{15000};
};

// Fields of an account update; those left empty are not sent and stay as
// they are on the server.
struct AccountUpdate {
    std::optional<std::string> Username;
    std::optional<std::string> DisplayName;
    std::optional<std::string> AvatarUrl;
    std::optional<std::string> LangTag;
    std::optional<std::string> Location;
    std::optional<std::string> Timezone;
};

using SessionVars = std::map<std::string, std::string>;

class GameServerClient {
public:
    // The server refuses request bodies above this size.
    static constexpr std::size_t MAX_REQUEST_BYTES = 256 * 1024;
    static constexpr std::uint64_t MAX_REPLY_BYTES = 4 * 1024 * 1024;

    // `http` must outlive the client and be pumped on the main thread.
    GameServerClient(engine::net::HttpClient& http, ClientSettings settings);

    // False when the address is unusable or may not carry credentials;
    // every call then fails with a ClientError that says why.
    bool IsUsable() const { return m_unusable.empty(); }

    engine::Task<Session> AuthenticateDeviceAsync(std::string id, std::optional<std::string> username, bool create,
                                                  SessionVars vars = {},
                                                  engine::CancellationToken cancel = engine::CancellationToken::None());
    engine::Task<Session> AuthenticateCustomAsync(std::string id, std::optional<std::string> username, bool create,
                                                  SessionVars vars = {},
                                                  engine::CancellationToken cancel = engine::CancellationToken::None());
    engine::Task<Session> SessionRefreshAsync(Session session, SessionVars vars = {},
                                              engine::CancellationToken cancel = engine::CancellationToken::None());

    engine::Task<Account> GetAccountAsync(Session session,
                                          engine::CancellationToken cancel = engine::CancellationToken::None());
    engine::Task<void> UpdateAccountAsync(Session session, AccountUpdate update,
                                          engine::CancellationToken cancel = engine::CancellationToken::None());

    engine::Task<void> LinkCustomAsync(Session session, std::string id,
                                       engine::CancellationToken cancel = engine::CancellationToken::None());
    engine::Task<void> LinkDeviceAsync(Session session, std::string id,
                                       engine::CancellationToken cancel = engine::CancellationToken::None());
    engine::Task<void> LinkAppleAsync(Session session, std::string token,
                                      engine::CancellationToken cancel = engine::CancellationToken::None());
    engine::Task<void> LinkFacebookAsync(Session session, std::string token, bool importFriends,
                                         engine::CancellationToken cancel = engine::CancellationToken::None());
    engine::Task<void> LinkGoogleAsync(Session session, std::string token,
                                       engine::CancellationToken cancel = engine::CancellationToken::None());

    // A server function by id, with the HTTP key (server to server) or with
    // the session. `payload` is the function's JSON text; the result is the
    // function's reply text ("" when it gave none).
    engine::Task<std::string> RpcAsync(std::string httpKey, std::string id, std::string payload,
                                       engine::CancellationToken cancel = engine::CancellationToken::None());
    engine::Task<std::string> RpcAsync(Session session, std::string id, std::string payload,
                                       engine::CancellationToken cancel = engine::CancellationToken::None());

    // The realtime socket of this client; made, never connected here.
    std::unique_ptr<Socket> NewSocket(bool useMainThread) const { return std::make_unique<Socket>(useMainThread); }

private:
    enum class Auth { Basic, Bearer, None };
    struct Call {
        engine::net::HttpMethod Method = engine::net::HttpMethod::Get;
        std::string PathAndQuery;
        std::string Body;
        Auth Authorization = Auth::None;
        std::string Token;  // for Bearer
    };

    // Sends the call and returns the reply body of a 2xx answer; throws
    // otherwise.
    engine::Task<std::string> Send(Call call, engine::CancellationToken cancel);
    engine::Task<Session> Authenticate(std::string path, std::string id, std::optional<std::string> username,
                                       bool create, SessionVars vars, engine::CancellationToken cancel);
    engine::Task<void> Link(Session session, std::string path, std::string body, engine::CancellationToken cancel);

    engine::net::HttpClient& m_http;
    ClientSettings m_settings;
    std::string m_base;
    std::string m_unusable;
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

}  // namespace services::gameserver
