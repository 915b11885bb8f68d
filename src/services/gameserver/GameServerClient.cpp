/*
 * Talks to the game server's REST API with coroutines. Each public call fills a Call with method,
 * path, JSON body and authorisation and awaits Send, which performs the HTTP request and turns any
 * outcome but success into an exception. Replies that matter are then read as JSON objects into a
 * Session, an Account or a payload text. Signing in and refreshing identify the game with the
 * server key, and the calls made for a session carry its token. An address refused in the
 * constructor makes every later Send fail with the stored reason.
 */
#include "services/gameserver/GameServerClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/MainThread.h"
#include "engine/json/JsonRecord.h"
#include "services/gameserver/ApiErrors.h"
#include "services/gameserver/Base64.h"

namespace services::gameserver {
namespace {

using Json = nlohmann::ordered_json;

// Compact output. Invalid UTF-8 in a value is swapped for the replacement character; the default
// handler would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// An array, a bare value or broken JSON counts as a failed call, so callers can look up members
// without checking the kind first.
Json ParseReply(const std::string& body) {
    if (body.empty()) return Json::object();  // a reply of only defaults
    auto json = engine::json::Parse<Json>(body);
    if (json.is_discarded() || !json.is_object()) throw ClientError("the server's reply is not a JSON object");
    return json;
}

// Absent and null both give an empty text. A caller that needs the value has to notice this
// itself, as the sign-in does when no session can be made from the tokens.
std::string TextField(const Json& object, const char* snake, const char* camel = nullptr) {
    auto it = object.find(snake);
    if (it == object.end() && camel) it = object.find(camel);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw ClientError(std::string("the reply's ") + snake + " is not text");
    return it->get<std::string>();
}

std::string OneField(const char* key, const std::string& value) {
    Json object = Json::object();
    object[key] = value;
    return Dump(object);
}

Json VarsObject(const SessionVars& vars) {
    Json object = Json::object();
    for (const auto& [key, value] : vars) object[key] = value;
    return object;
}

// The error a non-2xx answer stands for: the server's code and message when
// its body carries them.
ApiResponseError ErrorOf(const engine::net::HttpResponse& response) {
    // These defaults stay when the body is not JSON, for example an HTML page from a proxy; the
    // HTTP status is then all that is known.
    int code = 0;
    std::string message;
    const auto json = engine::json::Parse<Json>(response.Body);
    if (json.is_object()) {
        if (auto c = json.find("code"); c != json.end() && c->is_number_integer()) code = c->get<int>();
        if (auto m = json.find("message"); m != json.end() && m->is_string()) message = m->get<std::string>();
    }
    // Outside text that ends up in logs: keep it short.
    constexpr std::size_t MAX_MESSAGE = 300;
    // A message of 500 bytes ends up as 303: the first 300 and the dots.
    if (message.size() > MAX_MESSAGE) message = message.substr(0, MAX_MESSAGE) + "...";
    return ApiResponseError(response.StatusCode, code, std::move(message));
}

}  // namespace

// A bad address does not throw here. The reason is kept in m_unusable, and m_base is filled only
// for an address that may be used.
GameServerClient::GameServerClient(engine::net::HttpClient& http, ClientSettings settings)
    : m_http(http), m_settings(std::move(settings)) {
    const auto address = ServerAddress::Parse(m_settings.ServerUrl);
    if (!address) {
        m_unusable = "the game server's address is not a plain http(s) address";
    } else if (!address->MayCarryCredentials()) {
        m_unusable = "credentials travel only over https or to loopback; refusing " + address->Base();
    } else {
        m_base = address->Base();
    }
}

// The one place where requests leave this class. The parameters are taken by value because a
// coroutine keeps its own copies across a suspension, while a reference could outlive what it
// refers to.
engine::Task<std::string> GameServerClient::Send(Call call, engine::CancellationToken cancel) {
    // These three checks run before a request is built, so a refused address, an oversized body or
    // a call already cancelled puts nothing on the wire.
    if (!m_unusable.empty()) throw ClientError(m_unusable);
    if (call.Body.size() > MAX_REQUEST_BYTES) throw ClientError("the request is larger than the server accepts");
    cancel.ThrowIfCancellationRequested();

    engine::net::HttpRequest request;
    request.Method = call.Method;
    request.Url = m_base + call.PathAndQuery;
    request.Headers.emplace_back("Accept", "application/json");
    // A GET goes out without a body and without a content type, even if the call has one.
    if (call.Method != engine::net::HttpMethod::Get) {
        request.Headers.emplace_back("Content-Type", "application/json");
        request.Body = std::move(call.Body);
    }
    // Basic authorisation encodes "user:password"; the server key is the user and the password is
    // empty, hence the trailing colon. A call with neither kind gets no such header.
    if (call.Authorization == Auth::Basic)
        request.Headers.emplace_back("Authorization", "Basic " + Base64Encode(m_settings.ServerKey + ":"));
    else if (call.Authorization == Auth::Bearer)
        request.Headers.emplace_back("Authorization", "Bearer " + call.Token);
    request.Timeout = m_settings.Timeout;
    request.MaxBodyBytes = MAX_REPLY_BYTES;
    request.Owner = m_life;

    // Bridges the callback to co_await: the HTTP callback sets the result, and the coroutine
    // resumes from the task below with a copy of the response.
    engine::TaskCompletionSource<engine::net::HttpResponse> done;
    const auto id = m_http.Send(std::move(request), [done](const engine::net::HttpResponse& r) mutable {
        done.SetResult(r);
    });
    // Cancellation may come from any thread; the abort belongs to the main one.
    std::weak_ptr<char> life = m_life;
    // The abort is posted and may run after the client is gone, so it checks the weak pointer
    // before it touches this. Aborting does not end the wait directly; the coroutine goes on when
    // the request's callback reports its result.
    auto registration = cancel.Register([this, life, id] {
        engine::MainThread::Post([this, life, id] {
            if (!life.expired()) m_http.Abort(id);
        });
    });
    const engine::net::HttpResponse response = co_await done.GetTask();
    // With the answer in hand, a later cancellation must not reach for the finished request.
    registration.Dispose();

    switch (response.Kind) {
    case engine::net::HttpResultKind::Success:
        co_return response.Body;
    // The server answered, but with an error status; its code and message go into an
    // ApiResponseError.
    case engine::net::HttpResultKind::ProtocolError:
        throw ErrorOf(response);
    case engine::net::HttpResultKind::Aborted:
        // An abort caused by the caller's token surfaces as a cancellation. With the token not
        // cancelled this line passes, and the abort is reported as a ClientError.
        cancel.ThrowIfCancellationRequested();
        throw ClientError("the request was aborted");
    default:
        // The transport's own text names no address, only what went wrong.
        throw ClientError(std::string("no answer from the game server: ") + engine::net::ToString(response.Kind));
    }
}

// Shared by the device and custom sign-in, which differ only in the path. The id travels in the
// JSON body, while create and the username are query parameters.
engine::Task<Session> GameServerClient::Authenticate(std::string path, std::string id,
                                                     std::optional<std::string> username, bool create,
                                                     SessionVars vars, engine::CancellationToken cancel) {
    Json body = Json::object();
    body["id"] = id;
    if (!vars.empty()) body["vars"] = VarsObject(vars);
    Call call;
    call.Method = engine::net::HttpMethod::Post;
    // For a device this gives "/v2/account/authenticate/device?create=true", followed by
    // "&username=ann" when a name is passed.
    call.PathAndQuery = path + "?create=" + (create ? "true" : "false");
    // Encoded because a "&" or a space in the name would otherwise break the query apart. Without
    // a username the parameter is left out entirely.
    if (username) call.PathAndQuery += "&username=" + UrlEncode(*username);
    call.Body = Dump(body);
    call.Authorization = Auth::Basic;
    const Json reply = ParseReply(co_await Send(std::move(call), cancel));
    auto session = Session::Restore(TextField(reply, "token"), TextField(reply, "refresh_token", "refreshToken"));
    // A missing token reaches Restore as an empty text, so an incomplete reply is caught here
    // along with an unreadable one.
    if (!session) throw ClientError("the server's session token cannot be read");
    // The flag is optional in the reply; when it is absent or not a boolean, SetCreated is not
    // called.
    if (auto created = reply.find("created"); created != reply.end() && created->is_boolean())
        session->SetCreated(created->get<bool>());
    co_return *session;
}

engine::Task<Session> GameServerClient::AuthenticateDeviceAsync(std::string id, std::optional<std::string> username,
                                                                bool create, SessionVars vars,
                                                                engine::CancellationToken cancel) {
    co_return co_await Authenticate("/v2/account/authenticate/device", std::move(id), std::move(username), create,
                                    std::move(vars), cancel);
}

engine::Task<Session> GameServerClient::AuthenticateCustomAsync(std::string id, std::optional<std::string> username,
                                                                bool create, SessionVars vars,
                                                                engine::CancellationToken cancel) {
    co_return co_await Authenticate("/v2/account/authenticate/custom", std::move(id), std::move(username), create,
                                    std::move(vars), cancel);
}

// Trades the refresh token for a new session. The request is authorised by the server key, not by
// the session's auth token.
engine::Task<Session> GameServerClient::SessionRefreshAsync(Session session, SessionVars vars,
                                                            engine::CancellationToken cancel) {
    Json body = Json::object();
    body["token"] = session.RefreshToken();
    if (!vars.empty()) body["vars"] = VarsObject(vars);
    Call call;
    call.Method = engine::net::HttpMethod::Post;
    call.PathAndQuery = "/v2/account/session/refresh";
    call.Body = Dump(body);
    call.Authorization = Auth::Basic;
    const Json reply = ParseReply(co_await Send(std::move(call), cancel));
    // The result comes back as a separate Session; the caller has to keep it and use it for the
    // calls that follow.
    auto next = session.Refreshed(TextField(reply, "token"), TextField(reply, "refresh_token", "refreshToken"));
    if (!next) throw ClientError("the server's session token cannot be read");
    co_return *next;
}

engine::Task<Account> GameServerClient::GetAccountAsync(Session session, engine::CancellationToken cancel) {
    Call call;
    call.Method = engine::net::HttpMethod::Get;
    call.PathAndQuery = "/v2/account";
    call.Authorization = Auth::Bearer;
    call.Token = session.AuthToken();
    const std::string reply = co_await Send(std::move(call), cancel);
    // FromJson takes the plain json type, so the ordered reply is converted first. The lost member
    // order does not matter, as fields are found by name. An empty reply gives an account of
    // defaults.
    co_return Account::FromJson(nlohmann::json(ParseReply(reply)));
}

// Sends only the fields that are set in the update. The reply body is not read; a failure shows as
// an exception from Send.
engine::Task<void> GameServerClient::UpdateAccountAsync(Session session, AccountUpdate update,
                                                        engine::CancellationToken cancel) {
    Json body = Json::object();
    // An unset optional is left out of the body, whereas a set but empty text is sent as "". With
    // only a location given, the body has that single member.
    const auto put = [&body](const char* key, const std::optional<std::string>& value) {
        if (value) body[key] = *value;
    };
    put("username", update.Username);
    put("displayName", update.DisplayName);
    put("avatarUrl", update.AvatarUrl);
    put("langTag", update.LangTag);
    put("location", update.Location);
    put("timezone", update.Timezone);
    Call call;
    call.Method = engine::net::HttpMethod::Put;
    call.PathAndQuery = "/v2/account";
    call.Body = Dump(body);
    call.Authorization = Auth::Bearer;
    call.Token = session.AuthToken();
    co_await Send(std::move(call), cancel);
}

// Common part of the five link calls, which supply the path and a finished JSON body. Returning
// normally means that the server answered with success.
engine::Task<void> GameServerClient::Link(Session session, std::string path, std::string body,
                                          engine::CancellationToken cancel) {
    Call call;
    call.Method = engine::net::HttpMethod::Post;
    call.PathAndQuery = std::move(path);
    call.Body = std::move(body);
    call.Authorization = Auth::Bearer;
    call.Token = session.AuthToken();
    co_await Send(std::move(call), cancel);
}

// Custom and device ids are sent as "id", while the Apple, Facebook and Google calls below send
// their credential as "token".
engine::Task<void> GameServerClient::LinkCustomAsync(Session session, std::string id, engine::CancellationToken cancel) {
    co_await Link(std::move(session), "/v2/account/link/custom", OneField("id", id), cancel);
}

engine::Task<void> GameServerClient::LinkDeviceAsync(Session session, std::string id, engine::CancellationToken cancel) {
    co_await Link(std::move(session), "/v2/account/link/device", OneField("id", id), cancel);
}

engine::Task<void> GameServerClient::LinkAppleAsync(Session session, std::string token,
                                                    engine::CancellationToken cancel) {
    co_await Link(std::move(session), "/v2/account/link/apple", OneField("token", token), cancel);
}

// importFriends becomes the sync query parameter and is sent in both cases, as true or false.
engine::Task<void> GameServerClient::LinkFacebookAsync(Session session, std::string token, bool importFriends,
                                                       engine::CancellationToken cancel) {
    co_await Link(std::move(session),
                  std::string("/v2/account/link/facebook?sync=") + (importFriends ? "true" : "false"),
                  OneField("token", token), cancel);
}

engine::Task<void> GameServerClient::LinkGoogleAsync(Session session, std::string token,
                                                     engine::CancellationToken cancel) {
    co_await Link(std::move(session), "/v2/account/link/google", OneField("token", token), cancel);
}

// Calls a server function without a session: the key in the query takes the place of a bearer
// token.
engine::Task<std::string> GameServerClient::RpcAsync(std::string httpKey, std::string id, std::string payload,
                                                     engine::CancellationToken cancel) {
    Call call;
    call.Method = engine::net::HttpMethod::Post;
    // The server takes the HTTP key only as this query parameter.
    call.PathAndQuery = "/v2/rpc/" + UrlEncode(id) + "?http_key=" + UrlEncode(httpKey);
    // The payload {"a":1} is sent as "{\"a\":1}", a text inside JSON. The round brackets matter,
    // since Json{payload} can build an array with one element instead.
    call.Body = Dump(Json(payload));  // the body is a JSON string holding the payload
    const Json reply = ParseReply(co_await Send(std::move(call), cancel));
    // The answer is the payload text as the server sent it, not parsed further, and empty when the
    // reply has none.
    co_return TextField(reply, "payload");
}

// Same wrapping of payload and reply as the overload above, but authorised by the session's token
// and with no key in the query.
engine::Task<std::string> GameServerClient::RpcAsync(Session session, std::string id, std::string payload,
                                                     engine::CancellationToken cancel) {
    Call call;
    call.Method = engine::net::HttpMethod::Post;
    call.PathAndQuery = "/v2/rpc/" + UrlEncode(id);
    call.Body = Dump(Json(payload));
    call.Authorization = Auth::Bearer;
    call.Token = session.AuthToken();
    const Json reply = ParseReply(co_await Send(std::move(call), cancel));
    co_return TextField(reply, "payload");
}

}  // namespace services::gameserver
