/*
 * Answers a game client's REST calls over a loopback HTTP server, backed by a database and two
 * token signers. A request is first recorded, then checked against the faults set for its path,
 * and unless one replaces the answer it goes through routing to an endpoint method that returns a
 * status and a JSON body. Logins exchange a device or custom id for a pair of signed tokens, and
 * the account and link endpoints accept the session token from that pair. Handlers run on the
 * server's threads while tests call the hooks, so faults, recorded requests, the clock and the
 * changeable settings are guarded by m_mutex.
 */
#include "server/gameserver/GameServerStandIn.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "server/gameserver/ServerFunctions.h"
#include "server/http/LoopbackListen.h"

namespace testsrv::gameserver {
namespace {

using Json = nlohmann::ordered_json;

// The server's error codes and the HTTP statuses they travel with.
constexpr int INVALID_ARGUMENT = 3;
constexpr int NOT_FOUND = 5;
constexpr int ALREADY_EXISTS = 6;
constexpr int PERMISSION_DENIED = 7;
constexpr int UNAUTHENTICATED = 16;

// Maps an error code to the HTTP status sent with it, so NOT_FOUND (5) travels as 404. A code
// outside the five constants becomes 500.
int StatusOf(int code) {
    switch (code) {
    case INVALID_ARGUMENT: return 400;
    case NOT_FOUND: return 404;
    case ALREADY_EXISTS: return 409;
    case PERMISSION_DENIED: return 403;
    case UNAUTHENTICATED: return 401;
    default: return 500;
    }
}

// Compares without regard to ASCII case. The four-iterator form of std::equal returns false for
// texts of different length instead of reading past the shorter one, and the casts are needed
// because tolower is undefined for negative char values.
bool SameText(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Formats in UTC, so 0 gives 1970-01-01T00:00:00Z. gmtime_r fills a local tm, which keeps
// concurrent handler threads from sharing gmtime's static buffer.
std::string IsoTime(std::int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// The field under its snake_case or camelCase name, when it is text.
std::optional<std::string> TextField(const Json& object, const char* snake, const char* camel = nullptr) {
    // The snake_case name wins when both hold text. A value of another type, null included, counts
    // as absent, so the search moves on to the camelCase name.
    for (const char* name : {snake, camel}) {
        if (!name) continue;
        if (auto it = object.find(name); it != object.end() && it->is_string()) return it->get<std::string>();
    }
    return std::nullopt;
}

// The limit is 128 bytes, not characters. Taking each char as unsigned lets UTF-8 bytes from 0x80
// up pass; as negative signed values they would fall under the c <= ' ' test.
bool ValidUsername(const std::string& name) {
    return !name.empty() && name.size() <= 128 &&
           std::none_of(name.begin(), name.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

std::string RandomUsername() {
    const std::string hex = RandomHex(5);
    std::string name;
    // Turns hex digits into letters only: 0-9 become a-j and a-f become k-p. For example '7' gives
    // 'h', and 'c' gives 2 + 10 = 12, which is 'm'.
    for (char c : hex) name += static_cast<char>('a' + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10));
    return name;
}

}  // namespace

// Header names match in any case, and the first match wins when a name was sent more than once.
std::string GameServerRequest::Header(const std::string& name) const {
    for (const auto& [k, v] : Headers)
        if (SameText(k, name)) return v;
    return {};
}

// The members initialise in the order the class declares them, so m_settings must stay ahead of
// m_db, and m_db ahead of the signers that ask it for their secrets. The path is read from
// m_settings because the parameter has already been moved from. Separate secret names keep session
// and refresh tokens from being signed with the same key entry.
GameServerStandIn::GameServerStandIn(StandInSettings settings)
    : m_settings(std::move(settings)),
      m_db(m_settings.DatabasePath),
      m_tokens(m_db.Secret("session")),
      m_refreshTokens(m_db.Secret("refresh")) {}

// The handlers capture this, and destroying a thread that is still joinable ends the process, so
// the server has to be stopped and joined before the members go.
GameServerStandIn::~GameServerStandIn() { Stop(); }

bool GameServerStandIn::Start(int port) {
    // A repeated call does not listen again; it reports how the first attempt went.
    if (m_server) return m_port > 0;
    if (!m_db.IsOpen()) return false;
    m_server = std::make_unique<httplib::Server>();
    // The real server refuses larger request bodies.
    m_server->set_payload_max_length(256 * 1024);
    // One request per connection, so an idle keep-alive client does not hold on to a worker
    // thread.
    m_server->set_keep_alive_max_count(1);
    // One handler takes all paths for the four methods below, which lets Route decide on unknown
    // paths and lets them be recorded and faulted like the rest.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Delete(".*", handler);
    m_port = ListenOnLoopback(*m_server, port, m_thread);
    return m_port != 0;
}

// Setting the flag under the mutex means a delayed handler either sees it before waiting or gets
// the notification. Waking the handlers comes before the join, which could otherwise last as long
// as the longest delay. The flag stays set, so later delays end at once.
void GameServerStandIn::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stopping.notify_all();
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

std::string GameServerStandIn::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

// A path holds one fault at a time: setting another of any kind replaces the earlier one along
// with its remaining count.
void GameServerStandIn::FailWith(const std::string& path, int status, std::string body, int times) {
    std::lock_guard lock(m_mutex);
    m_faults[path] = {Fault::Kind::Status, status, std::move(body), {}, times};
}

void GameServerStandIn::Malformed(const std::string& path, int times) {
    std::lock_guard lock(m_mutex);
    m_faults[path] = {Fault::Kind::Malformed, 200, {}, {}, times};
}

void GameServerStandIn::Delay(const std::string& path, std::chrono::milliseconds wait, int times) {
    std::lock_guard lock(m_mutex);
    m_faults[path] = {Fault::Kind::Delay, 0, {}, wait, times};
}

void GameServerStandIn::ClearFaults() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

// Applies to tokens signed from now on; those already handed out carry their own expiry time.
void GameServerStandIn::SetTokenExpiry(std::chrono::seconds expiry) {
    std::lock_guard lock(m_mutex);
    m_settings.TokenExpiry = expiry;
}

void GameServerStandIn::SetRefreshTokenExpiry(std::chrono::seconds expiry) {
    std::lock_guard lock(m_mutex);
    m_settings.RefreshTokenExpiry = expiry;
}

void GameServerStandIn::SetRefreshKeepsToken(bool keep) {
    std::lock_guard lock(m_mutex);
    m_refreshKeepsToken = keep;
}

void GameServerStandIn::SetRequireSession(bool require) {
    std::lock_guard lock(m_mutex);
    m_settings.RequireSession = require;
}

void GameServerStandIn::SetClock(Clock clock) {
    std::lock_guard lock(m_mutex);
    m_clock = std::move(clock);
}

// Locks m_mutex, which is not recursive, so callers must not hold it. A clock set by a test also
// runs under this lock and therefore must not call back into this object's locking methods.
std::int64_t GameServerStandIn::Now() const {
    std::lock_guard lock(m_mutex);
    if (m_clock) return m_clock();
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Returns a copy, so the caller can go through it while handlers keep adding requests.
std::vector<GameServerRequest> GameServerStandIn::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int GameServerStandIn::RequestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(
        std::count_if(m_requests.begin(), m_requests.end(), [&](const GameServerRequest& r) { return r.Path == path; }));
}

void GameServerStandIn::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

// The user is not looked up, so a test can sign a token for an id that has no account. A negative
// expiry gives an end time before now: with now 1000 and expiry -60 the token ends at 940.
std::string GameServerStandIn::IssueToken(const std::string& userId, const std::string& username,
                                          std::chrono::seconds expiry) {
    const std::int64_t now = Now();
    return m_tokens.Sign({RandomUuid(), userId, username, {}, now, now + expiry.count()});
}

std::optional<GameServerStandIn::Fault> GameServerStandIn::TakeFault(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto it = m_faults.find(path);
    if (it == m_faults.end()) return std::nullopt;
    // Copied before the count is touched, because the erase below destroys the stored entry.
    Fault fault = it->second;
    // With a count of 2, the first request leaves 1 and the second reaches 0 and removes the
    // entry, yet both get the fault. A negative count is not decremented and lasts until it is
    // replaced or cleared.
    if (it->second.Times > 0 && --it->second.Times == 0) m_faults.erase(it);
    return fault;
}

void GameServerStandIn::Handle(const httplib::Request& req, httplib::Response& res) {
    {
        // Recorded before any fault applies, so requests that are delayed or made to fail are
        // counted too, and a test can see a delayed one while it is still waiting.
        GameServerRequest r{req.method, req.path, req.target, {}, req.body};
        for (const auto& [k, v] : req.headers) r.Headers.emplace_back(k, v);
        std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(r));
    }
    Reply reply;
    const auto fault = TakeFault(req.path);
    if (fault && fault->What == Fault::Kind::Delay) {
        // The wait releases the mutex, so other requests and the test hooks go on meanwhile. A
        // delay does not replace the answer: afterwards the request is routed as usual.
        std::unique_lock lock(m_mutex);
        m_stopping.wait_for(lock, fault->Wait, [this] { return m_stopped; });
    }
    if (fault && fault->What == Fault::Kind::Status) {
        reply = {fault->Status, fault->Body};
    } else if (fault && fault->What == Fault::Kind::Malformed) {
        reply = {200, "{\"token\": \"unterminated"};
    } else {
        reply = Route(req);
    }
    res.status = reply.Status;
    res.set_content(reply.Body, "application/json");
}

namespace {
// The body carries the server's own code, not the HTTP status, so a missing account reads 5 in the
// body while the response is a 404.
std::string ErrorBody(int code, const std::string& message) {
    Json j;
    j["code"] = code;
    j["message"] = message;
    return j.dump();
}
}  // namespace

// Returns from the enclosing method, so it fits only where a Reply is the return type. Being a
// single statement, it can follow an if without braces.
#define TESSIRO_FAIL(code, message) return Reply{StatusOf(code), ErrorBody(code, message)}

GameServerStandIn::Reply GameServerStandIn::Route(const httplib::Request& req) {
    const std::string& path = req.path;
    const bool post = req.method == "POST";
    if (req.method == "GET" && path == "/healthcheck") return {200, "{}"};
    if (post && path == "/v2/account/authenticate/device") return Authenticate(req, false);
    if (post && path == "/v2/account/authenticate/custom") return Authenticate(req, true);
    if (post && path == "/v2/account/session/refresh") return Refresh(req);
    // The prefix is 8 characters long, so "/v2/rpc/abc" passes "abc" on as the function id.
    if (post && path.rfind("/v2/rpc/", 0) == 0) return Rpc(req, path.substr(8));
    const bool account = path == "/v2/account";
    const bool link = post && path.rfind("/v2/account/link/", 0) == 0;
    if ((account && (req.method == "GET" || req.method == "PUT")) || link) {
        // The session is checked here once for the account and link endpoints, which is why their
        // methods take verified claims and do not look at the header themselves.
        const auto who = Bearer(req);
        if (!who) TESSIRO_FAIL(UNAUTHENTICATED, "Auth token invalid");
        // A token can verify although its user has no row in this database, so the account is
        // looked up as well.
        if (!m_db.FindById(who->UserId)) TESSIRO_FAIL(NOT_FOUND, "Account not found.");
        // "/v2/account/link/" has 17 characters, so what remains is the kind, such as "device".
        if (link) return Link(*who, path.substr(17), req);
        return req.method == "GET" ? GetAccount(*who) : UpdateAccount(*who, req);
    }
    TESSIRO_FAIL(NOT_FOUND, "Not Found");
}

// The server key is the user name part of Basic credentials: "abc:xyz" compares "abc", and text
// without a colon is refused. No setter changes ServerKey after construction, so it is read
// without the lock.
bool GameServerStandIn::BasicAuthOk(const httplib::Request& req) const {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Basic ", 0) != 0) return false;
    const auto decoded = Base64Decode(header.substr(6));
    if (!decoded) return false;
    const auto colon = decoded->find(':');
    return colon != std::string::npos && decoded->substr(0, colon) == m_settings.ServerKey;
}

// Returns nothing for a missing header, another scheme or a token that does not verify. Passing
// Now() makes expiry follow a clock moved by a test.
std::optional<TokenClaims> GameServerStandIn::Bearer(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.rfind("Bearer ", 0) != 0) return std::nullopt;
    return m_tokens.Verify(header.substr(7), Now());
}

// Signs both tokens from one reading of the clock, so their lifetimes start at the same second.
// Now() is called before the block below because it takes the same mutex.
GameServerStandIn::Reply GameServerStandIn::SessionFor(const StoredAccount& account, bool created) {
    const std::int64_t now = Now();
    std::chrono::seconds expiry, refreshExpiry;
    {
        std::lock_guard lock(m_mutex);
        expiry = m_settings.TokenExpiry;
        refreshExpiry = m_settings.RefreshTokenExpiry;
    }
    Json reply;
    if (created) reply["created"] = true;  // the server leaves out fields at their default
    reply["token"] = m_tokens.Sign({RandomUuid(), account.Id, account.Username, {}, now, now + expiry.count()});
    reply["refresh_token"] =
        m_refreshTokens.Sign({RandomUuid(), account.Id, account.Username, {}, now, now + refreshExpiry.count()});
    return {200, reply.dump()};
}

GameServerStandIn::Reply GameServerStandIn::Authenticate(const httplib::Request& req, bool custom) {
    if (!BasicAuthOk(req)) TESSIRO_FAIL(UNAUTHENTICATED, "Server key invalid");
    // With exceptions turned off, malformed JSON gives a discarded value that is not an object, so
    // it ends in the same 400 as a missing id.
    const auto body = Json::parse(req.body, nullptr, false);
    const auto id = body.is_object() ? TextField(body, "id") : std::nullopt;
    const std::size_t minimum = custom ? 6 : 10;
    if (!id || id->size() < minimum || id->size() > 128)
        TESSIRO_FAIL(INVALID_ARGUMENT, custom ? "Custom ID invalid, must be 6-128 bytes."
                                              : "Device ID invalid, must be 10-128 bytes.");
    // A known id logs in straight away; the create and username parameters matter only for an id
    // that has no account yet.
    if (auto existing = custom ? m_db.FindByCustomId(*id) : m_db.FindByDevice(*id)) return SessionFor(*existing, false);

    // Leaving the parameter out means create, while any value other than "true" means do not.
    const bool create = !req.has_param("create") || req.get_param_value("create") == "true";
    if (!create) TESSIRO_FAIL(NOT_FOUND, "User account not found.");
    std::string username = req.has_param("username") ? req.get_param_value("username") : RandomUsername();
    if (!ValidUsername(username)) TESSIRO_FAIL(INVALID_ARGUMENT, "Username invalid, no spaces or control characters allowed.");
    if (m_db.UsernameTaken(username)) TESSIRO_FAIL(ALREADY_EXISTS, "Username is already in use.");
    const auto account = m_db.Create(username, custom ? "" : *id, custom ? *id : "", Now());
    // Another request can take the name between the check above and the insert, so a failed Create
    // is answered as the same conflict.
    if (!account) TESSIRO_FAIL(ALREADY_EXISTS, "Username is already in use.");
    return SessionFor(*account, true);
}

GameServerStandIn::Reply GameServerStandIn::Refresh(const httplib::Request& req) {
    if (!BasicAuthOk(req)) TESSIRO_FAIL(UNAUTHENTICATED, "Server key invalid");
    const auto body = Json::parse(req.body, nullptr, false);
    const auto token = body.is_object() ? TextField(body, "token") : std::nullopt;
    if (!token || token->empty()) TESSIRO_FAIL(INVALID_ARGUMENT, "Refresh token is required.");
    const auto claims = m_refreshTokens.Verify(*token, Now());
    if (!claims) TESSIRO_FAIL(UNAUTHENTICATED, "Refresh token invalid or expired.");
    // The account is read again so that the new token carries the current username, which may have
    // changed since the login. The vars come from the refresh token's claims.
    const auto account = m_db.FindById(claims->UserId);
    if (!account) TESSIRO_FAIL(NOT_FOUND, "User account not found.");
    std::chrono::seconds expiry;
    bool keep;
    {
        std::lock_guard lock(m_mutex);
        expiry = m_settings.TokenExpiry;
        keep = m_refreshKeepsToken;
    }
    const std::int64_t now = Now();
    Json reply;
    reply["token"] = m_tokens.Sign({RandomUuid(), account->Id, account->Username, claims->Vars, now, now + expiry.count()});
    // The same refresh token goes back unchanged, so refreshing does not extend its own lifetime.
    if (keep) reply["refresh_token"] = *token;
    return {200, reply.dump()};
}

GameServerStandIn::Reply GameServerStandIn::GetAccount(const TokenClaims& who) {
    const auto a = m_db.FindById(who.UserId);
    if (!a) TESSIRO_FAIL(NOT_FOUND, "Account not found.");
    Json user;
    user["id"] = a->Id;
    user["username"] = a->Username;
    // Leaves empty texts out of the reply altogether, so a client has to treat a missing key as an
    // empty value.
    const auto putIfSet = [&user](const char* key, const std::string& value) {
        if (!value.empty()) user[key] = value;
    };
    putIfSet("display_name", a->DisplayName);
    putIfSet("avatar_url", a->AvatarUrl);
    putIfSet("lang_tag", a->LangTag);
    putIfSet("location", a->Location);
    putIfSet("timezone", a->Timezone);
    // Sent as a string that contains JSON, not as a nested object, so the client parses it a
    // second time. The wallet below has the same form.
    user["metadata"] = a->Metadata;
    user["create_time"] = IsoTime(a->CreateTime);
    user["update_time"] = IsoTime(a->UpdateTime);
    Json reply;
    reply["user"] = user;
    reply["wallet"] = "{}";
    Json devices = Json::array();
    for (const auto& d : a->Devices) devices.push_back(Json{{"id", d}});
    if (!devices.empty()) reply["devices"] = devices;
    if (!a->CustomId.empty()) reply["custom_id"] = a->CustomId;
    return {200, reply.dump(2)};  // the real server's spacing varies too
}

GameServerStandIn::Reply GameServerStandIn::UpdateAccount(const TokenClaims& who, const httplib::Request& req) {
    const auto body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) TESSIRO_FAIL(INVALID_ARGUMENT, "Unable to read the account update.");
    // Fields that are absent or not text stay unset in the change. An empty string does count as
    // set, which for the username means it fails the check below.
    AccountChange change;
    change.Username = TextField(body, "username");
    change.DisplayName = TextField(body, "display_name", "displayName");
    change.AvatarUrl = TextField(body, "avatar_url", "avatarUrl");
    change.LangTag = TextField(body, "lang_tag", "langTag");
    change.Location = TextField(body, "location");
    change.Timezone = TextField(body, "timezone");
    if (change.Username && !ValidUsername(*change.Username))
        TESSIRO_FAIL(INVALID_ARGUMENT, "Username invalid, no spaces or control characters allowed.");
    switch (m_db.Update(who.UserId, change, Now())) {
    case GameServerDatabase::Outcome::Ok: return {200, "{}"};
    case GameServerDatabase::Outcome::NotFound: TESSIRO_FAIL(NOT_FOUND, "Account not found.");
    case GameServerDatabase::Outcome::Conflict: break;
    }
    TESSIRO_FAIL(ALREADY_EXISTS, "Username is already in use.");
}

GameServerStandIn::Reply GameServerStandIn::Link(const TokenClaims& who, const std::string& kind,
                                                 const httplib::Request& req) {
    const auto body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) TESSIRO_FAIL(INVALID_ARGUMENT, "Unable to read the link request.");
    // Has no initial value; each branch below must either assign it or return.
    GameServerDatabase::Outcome outcome;
    if (kind == "custom" || kind == "device") {
        const auto id = TextField(body, "id");
        // The same length limits as at login, so an id that links here is also long enough to log
        // in with.
        if (!id || id->size() < (kind == "custom" ? 6u : 10u) || id->size() > 128)
            TESSIRO_FAIL(INVALID_ARGUMENT, "ID invalid.");
        outcome = kind == "custom" ? m_db.LinkCustom(who.UserId, *id) : m_db.LinkDevice(who.UserId, *id);
    } else if (kind == "apple" || kind == "facebook" || kind == "google") {
        // No provider to ask here: any token counts, kept only as a digest.
        const auto token = TextField(body, "token");
        if (!token || token->empty()) TESSIRO_FAIL(INVALID_ARGUMENT, "Token is required.");
        outcome = m_db.LinkSocial(who.UserId, kind, Sha256Hex(*token));
    } else {
        TESSIRO_FAIL(NOT_FOUND, "Not Found");
    }
    if (outcome != GameServerDatabase::Outcome::Ok) TESSIRO_FAIL(ALREADY_EXISTS, "ID is already in use.");
    return {200, "{}"};
}

// A call is authorised by an http_key parameter or by a session token. When the parameter is
// present the Authorization header is not read, so a wrong key fails even beside a valid token.
GameServerStandIn::Reply GameServerStandIn::Rpc(const httplib::Request& req, const std::string& id) {
    bool requireSession;
    {
        std::lock_guard lock(m_mutex);
        requireSession = m_settings.RequireSession;
    }
    std::optional<TokenClaims> who;
    if (req.has_param("http_key")) {
        if (req.get_param_value("http_key") != m_settings.HttpKey) TESSIRO_FAIL(UNAUTHENTICATED, "HTTP key invalid");
        if (requireSession) TESSIRO_FAIL(UNAUTHENTICATED, "This server takes server functions only with a session");
    } else {
        who = Bearer(req);
        if (!who) TESSIRO_FAIL(UNAUTHENTICATED, "Auth token or HTTP key required");
    }
    if (!ServerFunctions::Exists(id)) TESSIRO_FAIL(NOT_FOUND, "RPC function not found");

    std::string payloadText;
    if (!req.body.empty()) {
        const auto body = Json::parse(req.body, nullptr, false);
        // The body is JSON wrapped in a JSON string, so it is parsed twice: "{\"n\":5}" with its
        // outer quotes first gives the text {"n":5}, then the object. An empty body or an empty
        // string leaves the payload empty.
        if (!body.is_string()) TESSIRO_FAIL(INVALID_ARGUMENT, "Unable to unmarshal payload");
        payloadText = body.get<std::string>();
    }
    ServerFunctions::Payload payload;
    if (!payloadText.empty()) {
        const auto json = Json::parse(payloadText, nullptr, false);
        if (!json.is_object()) return {400, ErrorBody(INVALID_ARGUMENT, "payload is not a JSON object")};
        // Functions receive text values: a string keeps its content without quotes, while other
        // types become their JSON text, so 5 arrives as "5" and true as "true".
        for (const auto& [key, value] : json.items()) payload[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    // Empty for calls made with the HTTP key, which have no user to compare. While sessions are
    // required, a payload without user_id is refused just like one naming another user.
    if (who) {
        // With a session, the caller may act only for themselves.
        auto it = payload.find("user_id");
        if (requireSession && (it == payload.end() || it->second != who->UserId))
            return {400, ErrorBody(PERMISSION_DENIED, "user_id does not match the session")};
    }
    ServerFunctions functions(m_db);
    const auto outcome = functions.Call(id, payload, Now());
    if (outcome.What == ServerFunctions::Outcome::Kind::NotFound) TESSIRO_FAIL(NOT_FOUND, "RPC function not found");
    // A failed function travels as 400 whatever its code, so the reply is built directly instead
    // of through the macro, which would derive the status from the code.
    if (outcome.What == ServerFunctions::Outcome::Kind::Failed) return {400, ErrorBody(outcome.Code, outcome.Message)};
    Json reply;
    // The result is wrapped the same way as the request: a JSON text inside a string, which the
    // client parses again.
    reply["payload"] = outcome.Reply.dump();
    return {200, reply.dump()};
}

#undef TESSIRO_FAIL

}  // namespace testsrv::gameserver
