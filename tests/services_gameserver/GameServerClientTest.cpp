/*
 * Runs the game server client against a local test server and checks both the requests it sends
 * and how replies become sessions, accounts or errors. The support header supplies the fixture:
 * Login yields a session, the client's calls return tasks, and Await carries a task to its end and
 * rethrows its failure. Errors come in two kinds: ApiResponseError when the server answered with
 * an error of its own, ClientError when no usable answer came or the client refused to send. The
 * last tests need no server and check token reading, address rules and string maps.
 */
#include "GameServerTestSupport.h"

#include <nlohmann/json.hpp>

#include "server/testing/UnresponsiveListener.h"
#include "services/gameserver/ApiErrors.h"
#include "services/gameserver/Base64.h"
#include "services/gameserver/StringMapJson.h"

using namespace gameservertest;
using namespace services::gameserver;

namespace {

// A token with the given claims and a signature nobody checks here.
std::string Token(const std::string& claimsJson) {
    std::string p = Base64Encode(claimsJson);
    // Tokens use the URL form of Base64: "+" and "/" are replaced, and the padding dropped below,
    // because the standard alphabet is not what a token reader expects.
    for (char& c : p) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!p.empty() && p.back() == '=') p.pop_back();
    // A token is three parts joined by dots. The outer two are fixed text; the claims in the
    // middle are what the tests vary.
    return "eyJhbGciOiJIUzI1NiJ9." + p + ".c2ln";
}

// For a call whose request matters and whose result does not. Exceptions that do not derive from
// std::exception still get through.
template <class F>
void IgnoreFailure(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

}  // namespace

// Every request the client builds, byte for byte: method, target, body and
// the credential it carries.
TEST_F(GameServerTest, GoldenRequests) {
    const Session s = Login();
    // Login has sent a request of its own. Clearing the log makes the first call below land at
    // index 0, in step with the expected list.
    server.ClearRequests();
    // No account has this id and create is off, so the call fails, but the server has logged the
    // request by then. The missing username leaves no parameter in the target.
    IgnoreFailure([&] { Await(client->AuthenticateCustomAsync("custom-id-1", std::nullopt, false, {{"k", "v"}})); });
    Await(client->SessionRefreshAsync(s));
    Await(client->GetAccountAsync(s));
    // Fields that are not set are left out of the body. The display name contains quotes to check
    // that they are escaped.
    AccountUpdate update;
    update.Username = "user_id-1";
    update.DisplayName = "Ann \"A\"";
    update.Location = "VN";
    Await(client->UpdateAccountAsync(s, update));
    Await(client->LinkCustomAsync(s, "custom-link-1"));
    Await(client->LinkDeviceAsync(s, "second-device-0001"));
    Await(client->LinkAppleAsync(s, "apple-token"));
    Await(client->LinkFacebookAsync(s, "fb-token", true));
    Await(client->LinkGoogleAsync(s, "g-token"));
    const std::string payload = WriteStringMap({{"user_id", s.UserId()}, {"is_vip", "1"}});
    // The same function is called with both kinds of credential. With the HTTP key, the key goes
    // into the query and Authorization stays empty; with a session, the token goes into the header
    // and the target carries no key.
    Await(client->RpcAsync(HTTP_KEY, "user_utils.update_vip_status", payload));
    Await(client->RpcAsync(s, "user_utils.update_vip_status", payload));

    // Basic credentials are a name and a password joined by a colon. The server key is the name
    // and the password is empty, so the colon has to stay. Login and refresh use this form.
    const std::string basic = "Basic " + Base64Encode(std::string(SERVER_KEY) + ":");
    const std::string bearer = "Bearer " + s.AuthToken();
    // Dumping a string puts quotes around it and escapes the ones inside, so the payload travels
    // as one JSON string and not as an object.
    const std::string rpcBody = nlohmann::json(payload).dump();
    struct Expected {
        const char* method;
        std::string target, body, auth;
    };
    // Compared by index, so the rows have to stand in the order of the calls above. A new call
    // needs its row at the same place.
    const std::vector<Expected> expected = {
        {"POST", "/v2/account/authenticate/custom?create=false", R"({"id":"custom-id-1","vars":{"k":"v"}})", basic},
        {"POST", "/v2/account/session/refresh", R"({"token":")" + s.RefreshToken() + R"("})", basic},
        {"GET", "/v2/account", "", bearer},
        {"PUT", "/v2/account", R"({"username":"user_id-1","displayName":"Ann \"A\"","location":"VN"})", bearer},
        {"POST", "/v2/account/link/custom", R"({"id":"custom-link-1"})", bearer},
        {"POST", "/v2/account/link/device", R"({"id":"second-device-0001"})", bearer},
        {"POST", "/v2/account/link/apple", R"({"token":"apple-token"})", bearer},
        {"POST", "/v2/account/link/facebook?sync=true", R"({"token":"fb-token"})", bearer},
        {"POST", "/v2/account/link/google", R"({"token":"g-token"})", bearer},
        {"POST", std::string("/v2/rpc/user_utils.update_vip_status?http_key=") + HTTP_KEY, rpcBody, ""},
        {"POST", "/v2/rpc/user_utils.update_vip_status", rpcBody, bearer},
    };
    const auto requests = server.Requests();
    // Fatal, because the loop below reads both lists by the same index.
    ASSERT_EQ(requests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].target);
        EXPECT_EQ(requests[i].Method, expected[i].method);
        EXPECT_EQ(requests[i].Target, expected[i].target);
        EXPECT_EQ(requests[i].Body, expected[i].body);
        EXPECT_EQ(requests[i].Header("Authorization"), expected[i].auth);
    }
    // The rpc body is a JSON string holding the payload text.
    EXPECT_EQ(rpcBody, "\"{\\\"user_id\\\":\\\"" + s.UserId() + "\\\",\\\"is_vip\\\":\\\"1\\\"}\"");
}

TEST_F(GameServerTest, DeviceLoginRequestAndSession) {
    const Session s = Login(DEVICE_ID, "Guest_a+b&c");
    const auto login = server.Requests().front();
    // "+" becomes %2B and "&" becomes %26. Unescaped, the first could be read as a space and the
    // second would end the parameter, giving the name "Guest_a b".
    EXPECT_EQ(login.Target, "/v2/account/authenticate/device?create=true&username=Guest_a%2Bb%26c");
    EXPECT_EQ(login.Body, std::string(R"({"id":")") + DEVICE_ID + R"("})");
    EXPECT_EQ(login.Header("Content-Type"), "application/json");
    EXPECT_TRUE(s.Created());
    EXPECT_EQ(s.Username(), "Guest_a+b&c");
    EXPECT_FALSE(s.UserId().empty());
    EXPECT_GT(s.ExpireTime(), std::time(nullptr) + 3600);
    // The refresh token has to outlive the session token, or it could not renew an expired
    // session.
    EXPECT_GT(s.RefreshExpireTime(), s.ExpireTime());

    // The same device again: the same user, not created, whatever name is asked.
    const Session again = Login(DEVICE_ID, "Other");
    EXPECT_FALSE(again.Created());
    EXPECT_EQ(again.UserId(), s.UserId());
    EXPECT_EQ(again.Username(), "Guest_a+b&c");

    const Account account = Await(client->GetAccountAsync(again));
    EXPECT_EQ(account.User.Id, s.UserId());
    EXPECT_EQ(account.User.Username, "Guest_a+b&c");
    // Metadata is held as JSON text, so an account without any reads as an empty object and not as
    // empty text.
    EXPECT_EQ(account.User.Metadata, "{}");
    ASSERT_EQ(account.Devices.size(), 1u);
    EXPECT_EQ(account.Devices[0].Id, DEVICE_ID);
}

TEST_F(GameServerTest, AccountUpdateReadsBack) {
    const Session s = Login();
    AccountUpdate update;
    update.DisplayName = "Ann";
    update.Location = "VN";
    Await(client->UpdateAccountAsync(s, update));
    const Account account = Await(client->GetAccountAsync(s));
    EXPECT_EQ(account.User.DisplayName, "Ann");
    EXPECT_EQ(account.User.Location, "VN");
    // The update did not set a username, and the one given at login is still there: an unset field
    // leaves the stored value alone.
    EXPECT_EQ(account.User.Username, "Guest_one");
}

TEST_F(GameServerTest, RefreshKeepsTheRefreshTokenUnlessANewOneComes) {
    const Session s = Login();
    server.SetRefreshKeepsToken(false);
    const Session refreshed = Await(client->SessionRefreshAsync(s));
    // The old refresh token is carried into the new session while the auth token changes. Without
    // that, a later refresh would have nothing to send.
    EXPECT_EQ(refreshed.RefreshToken(), s.RefreshToken());
    EXPECT_NE(refreshed.AuthToken(), s.AuthToken());
    EXPECT_EQ(refreshed.UserId(), s.UserId());
    // The new token works.
    EXPECT_EQ(Await(client->GetAccountAsync(refreshed)).User.Id, s.UserId());
}

// Failures keep the server's status, code and message; none of their texts
// carries a key or a token.
TEST_F(GameServerTest, ErrorRepliesKeepTheServersCodeAndMessage) {
    const Session s = Login();
    struct Case {
        const char* name;
        std::function<void()> call;
        long status;
        int code;
    };
    GameServerClient wrongKey(http, {server.BaseUrl(), "not-the-key"});
    // Expired ten seconds ago but issued by the server itself for a real user, so the age is what
    // gets refused. Restore accepts it because it reads the expiry without comparing it to the
    // clock.
    Session stale = *Session::Restore(server.IssueToken(s.UserId(), "x", std::chrono::seconds(-10)), "");
    // status is the HTTP status and code the gRPC number from the reply. They have to be checked
    // separately: 5 (not found) comes with 404 in two rows, but with 400 when the called function
    // itself reports it.
    const std::vector<Case> cases = {
        {"wrong server key", [&] { Await(wrongKey.AuthenticateDeviceAsync(DEVICE_ID, "Guest_one", true)); }, 401, 16},
        {"name held by another device", [&] { Login("another-device-0001", "Guest_one"); }, 409, 6},
        {"device id too short", [&] { Login("short", "Guest_two"); }, 400, 3},
        {"no account and create off", [&] { Await(client->AuthenticateDeviceAsync("unknown-device-01", {}, false)); }, 404, 5},
        {"expired token", [&] { Await(client->GetAccountAsync(stale)); }, 401, 16},
        {"unknown function", [&] { Await(client->RpcAsync(HTTP_KEY, "no.such_function", "{}")); }, 404, 5},
        {"wrong http key", [&] { Await(client->RpcAsync("wrong", "user_utils.update_vip_status", "{}")); }, 401, 16},
        {"function error", [&] { Await(client->RpcAsync(HTTP_KEY, "user_utils.update_vip_status", R"({"user_id":"nobody"})")); }, 400, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached when the call succeeds; without this a missing error would pass unnoticed.
            // An exception of another type is not caught below and fails the test too.
            ADD_FAILURE() << "no failure";
        } catch (const ApiResponseError& e) {
            EXPECT_EQ(e.StatusCode(), c.status);
            EXPECT_EQ(e.GrpcStatusCode(), c.code);
            EXPECT_FALSE(e.Message().empty());
            const std::string text = e.what();
            for (const std::string& secret : {std::string(SERVER_KEY), std::string(HTTP_KEY), s.AuthToken()})
                EXPECT_EQ(text.find(secret), std::string::npos);
        }
    }

    // The last argument limits the fault to one request, so the next step on the same path starts
    // afresh.
    server.FailWith("/v2/account", 500, R"({"code":13,"message":"boom"})", 1);
    try {
        Await(client->GetAccountAsync(s));
        ADD_FAILURE();
    } catch (const ApiResponseError& e) {
        EXPECT_EQ(e.StatusCode(), 500);
        EXPECT_EQ(e.Message(), "boom");
    }
    // A reply that cannot be read holds no server code or message to pass on, so it is reported as
    // ClientError.
    server.Malformed("/v2/account", 1);
    EXPECT_THROW(Await(client->GetAccountAsync(s)), ClientError);
    server.Malformed("/v2/account/authenticate/device", 1);
    EXPECT_THROW(Login(), ClientError);
}

TEST_F(GameServerTest, TransportFailuresAndRefusedAddresses) {
    const Session s = Login();
    const int before = static_cast<int>(server.Requests().size());
    // Plain http to another machine would put the key on the wire: refused before sending.
    for (const char* url : {"http://example.com:7350", "http://10.0.0.2/", "ftp://127.0.0.1", "127.0.0.1:7350",
                            "http://127.0.0.1:7350/path", "http://user@127.0.0.1"}) {
        SCOPED_TRACE(url);
        // A bad address does not make the constructor throw: IsUsable tells, and the calls then
        // fail with ClientError. The last entries are loopback addresses, refused for a wrong or
        // missing scheme, a path or a user name.
        GameServerClient c(http, {url, SERVER_KEY});
        EXPECT_FALSE(c.IsUsable());
        EXPECT_THROW(Await(c.AuthenticateDeviceAsync(DEVICE_ID, {}, true)), ClientError);
        EXPECT_THROW(Await(c.RpcAsync(HTTP_KEY, "user_utils.update_vip_status", "{}")), ClientError);
    }
    EXPECT_EQ(static_cast<int>(server.Requests().size()), before);
    // Over https another machine is accepted. The question is about the address, and no request is
    // made here.
    EXPECT_TRUE(GameServerClient(http, {"https://game.example.com", SERVER_KEY}).IsUsable());

    // Nothing listens on this port, so the failure is one of connecting and not a reply from a
    // server.
    GameServerClient closed(http, {"http://127.0.0.1:" + std::to_string(testsrv::FindClosedPort()), SERVER_KEY});
    EXPECT_THROW(Await(closed.GetAccountAsync(s)), ClientError);

    // The client gives up after 200 ms, long before the answer that is held back for 2000 ms.
    GameServerClient impatient(http, {server.BaseUrl(), SERVER_KEY, std::chrono::milliseconds(200)});
    server.Delay("/v2/account", std::chrono::milliseconds(2000), 1);
    EXPECT_THROW(Await(impatient.GetAccountAsync(s)), ClientError);

    // The server refuses bodies over 256 KiB; the client does not send them.
    EXPECT_THROW(Await(client->RpcAsync(HTTP_KEY, "user_utils.update_vip_status",
                                        std::string(300 * 1024, 'x'))),
                 ClientError);
}

TEST_F(GameServerTest, CancellationAbortsTheCall) {
    const Session s = Login();
    server.Delay("/v2/account", std::chrono::milliseconds(3000), 1);
    engine::CancellationTokenSource source;
    auto task = client->GetAccountAsync(s, source.Token());
    // Pumps once before the cancel, while the 3 s delay keeps the answer away, so the call is
    // still open when it is cancelled.
    http.Pump();
    source.Cancel();
    // Cancellation has an exception type of its own, so a caller can tell it from a failed
    // request.
    EXPECT_THROW(Await(task), engine::OperationCanceled);
}

TEST(GameServerSession, RestoreReadsTheClaims) {
    // The session is rebuilt from the claims inside the two tokens, without asking a server; the
    // second token supplies the refresh expiry.
    const auto s = Session::Restore(Token(R"({"tid":"t","uid":"u-1","usn":"Guest_x","exp":1900000000,"vrs":{"a":"b"}})"),
                                    Token(R"({"uid":"u-1","exp":1900086400})"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->UserId(), "u-1");
    EXPECT_EQ(s->Username(), "Guest_x");
    EXPECT_EQ(s->ExpireTime(), 1900000000);
    EXPECT_EQ(s->RefreshExpireTime(), 1900086400);
    EXPECT_EQ(s->Vars().at("a"), "b");
    EXPECT_FALSE(s->HasExpired(1899999999));
    // The moment of expiry itself already counts as expired; one second earlier does not.
    EXPECT_TRUE(s->HasExpired(1900000000));

    // A refresh token that cannot be read is kept, with no known expiry.
    const auto noRefresh = Session::Restore(Token(R"({"uid":"u","exp":5})"), "garbage");
    ASSERT_TRUE(noRefresh);
    EXPECT_EQ(noRefresh->RefreshToken(), "garbage");
    EXPECT_EQ(noRefresh->RefreshExpireTime(), 0);

    // In turn: the wrong number of parts or claims that are not Base64, then claims that are not
    // JSON or not an object, then a user id or expiry that is missing or of the wrong type. The
    // user id has to be text and the expiry a number; "5" in quotes is not converted.
    for (const std::string& bad : {std::string(), std::string("abc"), std::string("a.b"), std::string("a.!!!.c"),
                                   std::string("a.b.c.d"), Token("not json"), Token(R"(["uid"])"),
                                   Token(R"({"usn":"x","exp":5})"), Token(R"({"uid":"u"})"),
                                   Token(R"({"uid":7,"exp":5})"), Token(R"({"uid":"u","exp":"5"})")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Session::Restore(bad, "r"));
    }
}

TEST(GameServerAddress, WhereCredentialsMayGo) {
    struct Case {
        const char* url;
        bool valid;
        bool mayCarry;
        const char* base;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:7350/", true, true, "http://127.0.0.1:7350"},
        {"http://localhost:7350", true, true, "http://localhost:7350"},
        {"http://[::1]:7350", true, true, "http://[::1]:7350"},
        {"http://127.9.8.7", true, true, "http://127.9.8.7"},
        {"HTTPS://Game.Example.com/", true, true, "https://game.example.com"},
        {"http://127.0.0.1.example.com", true, false, ""},
        {"http://128.0.0.1", true, false, ""},
        {"http://game.example.com", true, false, ""},
        {"http://127.0.0.1:0", false, false, ""},
        {"http://127.0.0.1:99999", false, false, ""},
        {"http://127.0.0.1/v2", false, false, ""},
        {"http://127.0.0.1?x=1", false, false, ""},
        {"ws://127.0.0.1", false, false, ""},
        {"", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto a = ServerAddress::Parse(c.url);
        ASSERT_EQ(a.has_value(), c.valid);
        // An address that did not parse has nothing more to compare, and reading through the empty
        // optional would be undefined.
        if (!a) continue;
        EXPECT_EQ(a->MayCarryCredentials(), c.mayCarry);
        if (c.mayCarry) {
            // The base has scheme and host in lower case and no trailing slash, so a target
            // starting with "/" can be appended to it.
            EXPECT_EQ(a->Base(), c.base);
        }
    }
    // A space becomes %20 and not "+", while ".", "_", "-" and "~" stay as they are.
    EXPECT_EQ(UrlEncode("a b/c?d=e&f~g.h_i-j"), "a%20b%2Fc%3Fd%3De%26f~g.h_i-j");
}

TEST(GameServerStringMap, ValuesReadAsTextOrJson) {
    // Text values lose their quotes and the others keep their JSON form. An empty text and a null
    // stay apart, as "" and "null"; the remote config service, by contrast, reads null as empty
    // text.
    const auto map = ReadStringMap(R"({"s":"x","e":"","n":12,"f":1.5,"b":true,"z":null,"o":{"a":"1"},"l":[1,"2"]})");
    EXPECT_EQ(map.at("s"), "x");
    EXPECT_EQ(map.at("e"), "");
    EXPECT_EQ(map.at("n"), "12");
    EXPECT_EQ(map.at("f"), "1.5");
    EXPECT_EQ(map.at("b"), "true");
    EXPECT_EQ(map.at("z"), "null");
    EXPECT_EQ(map.at("o"), R"({"a":"1"})");
    EXPECT_EQ(map.at("l"), R"([1,"2"])");
    EXPECT_EQ(ReadStringMapList(map.at("l").substr(0, 0) + R"([{"a":"1"},{"b":2}])")[1].at("b"), "2");
    // Valid JSON, but a map can be read from an object alone.
    EXPECT_THROW(ReadStringMap("[1]"), ClientError);
    EXPECT_THROW(ReadStringMap("{bad"), ClientError);
    // One element that is not an object fails the whole list; it is not skipped.
    EXPECT_THROW(ReadStringMapList(R"([{"a":"1"},3])"), ClientError);
    // The pairs come out in the order they were given, "b" before "a", where a sorted map would
    // turn them round. The rpc body in GoldenRequests relies on this too, with user_id ahead of
    // is_vip.
    EXPECT_EQ(WriteStringMap({{"b", "1"}, {"a", "x\"y"}, {"c", ""}}), R"({"b":"1","a":"x\"y","c":""})");
}
