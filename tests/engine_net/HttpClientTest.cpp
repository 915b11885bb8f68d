/*
 * Runs the HTTP client against small servers that the tests start themselves and checks how each
 * outcome is classified, what it carries and when it is delivered. Most tests queue a request with
 * Send, pump the client until it is idle and look at the response the callback received;
 * SendAndWait does the same in one call. What the server recorded is then compared with what the
 * client was given, which also shows when a request never left. A second fixture repeats the
 * exchange over TLS with a certificate written to a temporary folder.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "server/storage/StaticFileServer.h"
#include "server/testing/SelfSignedCertificate.h"
#include "server/testing/UnresponsiveListener.h"

using namespace std::chrono_literals;
using engine::net::HttpClient;
using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::HttpResultKind;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    // Sends through the asynchronous path and pumps like a frame loop would.
    HttpResponse Run(HttpRequest request) {
        // The callback writes to these locals by reference, so the pumping has to happen before
        // Run returns.
        HttpResponse result;
        int calls = 0;
        client.Send(std::move(request), [&](const HttpResponse& r) {
            result = r;
            ++calls;
        });
        EXPECT_TRUE(client.RunUntilIdle(5s));
        // One completion is demanded for every outcome, failures and timeouts included, so a lost
        // or doubled callback fails in whichever test uses Run.
        EXPECT_EQ(calls, 1);
        return result;
    }

    // GoogleTest builds a new fixture for each test, so request counts and indexes start from
    // zero. Members are destroyed in reverse order: the client goes first, while the server object
    // still exists.
    testsrv::StaticFileServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetReturnsBodyStatusAndHeaders) {
    server.SetFile("/Music/song.json", R"({"a":1})");
    HttpRequest request = HttpRequest::Get(Url("/Music/song.json"));
    request.Headers.emplace_back("X-Trace", "abc");

    HttpResponse r = Run(request);

    EXPECT_EQ(r.Kind, HttpResultKind::Success);
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.Body, R"({"a":1})");
    EXPECT_TRUE(r.Error.empty());
    // This is an ASSERT because the next line dereferences the pointer. The differing spellings
    // here and below check that header names are matched without regard to case.
    ASSERT_NE(r.FindHeader("content-type"), nullptr);
    EXPECT_EQ(*r.FindHeader("CONTENT-TYPE"), "application/json");
    EXPECT_EQ(server.Requests().at(0).Header("x-trace"), "abc");
}

TEST_F(HttpClientTest, PostAndPutCarryBodyAndContentType) {
    server.SetFile("/rpc", "done");
    struct Case {
        HttpRequest Request;
        const char* Method;
    };
    // The third case has an empty body and must still arrive as a POST with its content type.
    std::vector<Case> cases = {
        {HttpRequest::Post(Url("/rpc"), R"({"x":2})", "application/json"), "POST"},
        {HttpRequest::Put(Url("/rpc"), "plain words", "text/plain"), "PUT"},
        {HttpRequest::Post(Url("/rpc"), "", "text/plain"), "POST"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        HttpResponse r = Run(c.Request);
        EXPECT_EQ(r.Kind, HttpResultKind::Success) << c.Method;
        EXPECT_EQ(r.Body, "done");
        // The server's record grows over the whole loop. Case i is request i only because Run
        // finishes each request before the next one is sent.
        auto seen = server.Requests().at(i);
        EXPECT_EQ(seen.Method, c.Method);
        EXPECT_EQ(seen.Body, c.Request.Body);
        // No header was added by hand, so entry 0 is the content type that Post or Put stored.
        EXPECT_EQ(seen.Header("Content-Type"), c.Request.Headers.at(0).second);
    }
}

TEST_F(HttpClientTest, BadStatusIsAProtocolErrorKeepingStatusAndBody) {
    server.FailWith("/busy", 503, "come back later");
    struct Case {
        const char* Path;
        long Status;
        const char* Body;
    } cases[] = {{"/missing.ogg", 404, "not found"}, {"/busy", 503, "come back later"}};
    // An error status is still a full answer, so status and body are kept. The first path was
    // never registered and gets the server's own 404 text; the second was set up above.
    for (const Case& c : cases) {
        HttpResponse r = Run(HttpRequest::Get(Url(c.Path)));
        EXPECT_EQ(r.Kind, HttpResultKind::ProtocolError) << c.Path;
        EXPECT_EQ(r.StatusCode, c.Status);
        EXPECT_EQ(r.Body, c.Body);
        EXPECT_FALSE(r.Error.empty());
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionError) {
    int port = testsrv::FindClosedPort();
    ASSERT_GT(port, 0);
    HttpResponse r = Run(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x"));
    EXPECT_EQ(r.Kind, HttpResultKind::ConnectionError);
    // No response arrived, so there is no status to report; 0 keeps this apart from an error
    // status sent by a server.
    EXPECT_EQ(r.StatusCode, 0);
    EXPECT_FALSE(r.Error.empty());
}

TEST_F(HttpClientTest, UnansweredConnectIsAConnectTimeout) {
    testsrv::UnresponsiveListener silent;
    ASSERT_TRUE(silent.IsValid());
    HttpRequest request = HttpRequest::Get(silent.BaseUrl() + "/x");
    // Only the connect limit is shortened, and the result must name that limit rather than the one
    // for the whole request.
    request.ConnectTimeout = 300ms;

    auto start = std::chrono::steady_clock::now();
    HttpResponse r = Run(request);

    EXPECT_EQ(r.Kind, HttpResultKind::ConnectTimeout) << r.Error;
    // The bound is ten times the limit: slack for a loaded machine, yet it still catches a wait
    // far beyond 300 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersIsARequestTimeout) {
    server.SetFile("/stall", "never sent");
    server.Stall("/stall");
    HttpRequest request = HttpRequest::Get(Url("/stall"));
    // The connection itself succeeds here, so it is the limit on the whole request that has to end
    // the wait.
    request.Timeout = 300ms;

    HttpResponse r = Run(request);

    EXPECT_EQ(r.Kind, HttpResultKind::RequestTimeout) << r.Error;
    EXPECT_TRUE(r.Body.empty());
}

TEST_F(HttpClientTest, AbortIsReportedAtTheNextPumpNotInsideAbort) {
    server.Stall("/stall");
    int calls = 0;
    HttpResponse result;
    auto id = client.Send(HttpRequest::Get(Url("/stall")), [&](const HttpResponse& r) {
        result = r;
        ++calls;
    });
    // The abort should hit a request the server already holds, so pumping and waiting alternate
    // until it shows up. With 250 rounds of 20 ms the loop gives up after about 5 seconds, and the
    // ASSERT below then stops the test.
    for (int i = 0; i < 250 && server.RequestCount("/stall") == 0; ++i) {
        client.Pump();
        server.WaitForRequests("/stall", 1, 20ms);
    }
    ASSERT_EQ(server.RequestCount("/stall"), 1);

    EXPECT_TRUE(client.Abort(id));
    // Abort has accepted the request, but its callback must wait for the Pump below.
    EXPECT_EQ(calls, 0);
    client.Pump();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result.Kind, HttpResultKind::Aborted);
    // Once the completion is delivered the id no longer names a pending request, so a second abort
    // is turned down.
    EXPECT_FALSE(client.Abort(id));
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ProgressCountsUpToTheTotalBeforeCompletion) {
    server.SetFile("/Music/big.ogg", std::string(4000, 'o'));
    // Slowing the answer spreads the 4000 bytes over time; sent in one go, they might yield a
    // single report and leave nothing to compare.
    server.Slow("/Music/big.ogg", 20ms, 1000);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    bool completed = false;
    HttpRequest request = HttpRequest::Get(Url("/Music/big.ogg"));
    request.OnProgress = [&](std::uint64_t received, std::uint64_t total) {
        EXPECT_FALSE(completed);
        reports.emplace_back(received, total);
    };

    client.Send(request, [&](const HttpResponse& r) {
        EXPECT_EQ(r.Kind, HttpResultKind::Success);
        EXPECT_EQ(r.Body.size(), 4000u);
        completed = true;
    });
    ASSERT_TRUE(client.RunUntilIdle(5s));

    ASSERT_TRUE(completed);
    ASSERT_GE(reports.size(), 2u);
    // Equal neighbours are allowed, since a report may come without new bytes; only a falling
    // count is wrong.
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].first, reports[i - 1].first);
    EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{4000}, std::uint64_t{4000}));
}

TEST_F(HttpClientTest, AbortFromTheProgressCallbackEndsTheDownload) {
    // The loading screen's cancel button works this way: the abort is asked
    // for while a progress report is being handled.
    server.SetFile("/Music/big.ogg", std::string(8000, 'o'));
    server.Slow("/Music/big.ogg", 30ms, 500);
    // The progress callback captures id by reference and reads it after Send has returned and
    // assigned it. That holds because callbacks run only while the client is pumped.
    engine::net::HttpRequestId id = 0;
    std::vector<std::string> order;
    HttpRequest request = HttpRequest::Get(Url("/Music/big.ogg"));
    request.OnProgress = [&](std::uint64_t received, std::uint64_t) {
        // Reports without data are skipped, so the abort comes when part of the body has arrived.
        // That gives the empty body expected at completion its meaning.
        if (received == 0) return;
        order.push_back("progress");
        EXPECT_TRUE(client.Abort(id));
        order.push_back("aborted");
    };
    id = client.Send(request, [&](const HttpResponse& r) {
        EXPECT_EQ(r.Kind, HttpResultKind::Aborted);
        EXPECT_TRUE(r.Body.empty());
        order.push_back("completed");
    });
    ASSERT_TRUE(client.RunUntilIdle(5s));
    // The exact sequence shows that completion is not called from inside Abort, and that no
    // further progress report follows it.
    EXPECT_EQ(order, (std::vector<std::string>{"progress", "aborted", "completed"}));
}

TEST_F(HttpClientTest, MalformedBodiesFailAndOversizedOnesAreCut) {
    server.SetFile("/big", std::string(10000, 'b'));
    server.SetFile("/cut", std::string(5000, 'c'));
    server.Truncate("/cut", 1000);
    server.SetFile("/empty", "unused");
    server.EmptyBody("/empty");

    HttpRequest capped = HttpRequest::Get(Url("/big"));
    // The body is ten times the cap. The request must fail, hand over none of the data, and name
    // the limit in its error.
    capped.MaxBodyBytes = 1000;
    HttpResponse big = Run(capped);
    EXPECT_EQ(big.Kind, HttpResultKind::ConnectionError);
    EXPECT_TRUE(big.Body.empty());
    EXPECT_NE(big.Error.find("1000"), std::string::npos) << big.Error;

    HttpRequest roomy = HttpRequest::Get(Url("/big"));
    // The cap is inclusive: a body of exactly 10000 bytes passes.
    roomy.MaxBodyBytes = 10000;
    EXPECT_EQ(Run(roomy).Body.size(), 10000u);

    // The server breaks off after 1000 of 5000 bytes, and the partial body must not be passed on.
    HttpResponse cut = Run(HttpRequest::Get(Url("/cut")));
    EXPECT_EQ(cut.Kind, HttpResultKind::ConnectionError);
    EXPECT_TRUE(cut.Body.empty());

    // An empty body in a complete answer is a success, unlike the cut one above.
    HttpResponse empty = Run(HttpRequest::Get(Url("/empty")));
    EXPECT_EQ(empty.Kind, HttpResultKind::Success);
    EXPECT_TRUE(empty.Body.empty());
}

TEST_F(HttpClientTest, UnsafeRequestsFailWithoutReachingTheNetwork) {
    HttpRequest injected = HttpRequest::Get(Url("/a"));
    injected.Headers.emplace_back("X-Name", "v\r\nX-Admin: 1");
    HttpRequest badName = HttpRequest::Get(Url("/a"));
    badName.Headers.emplace_back("X Name", "v");
    // A line break in a header value would start a second header, and a space is not allowed in a
    // header name. The last two URLs use schemes other than HTTP.
    for (const HttpRequest& r : {injected, badName, HttpRequest::Get("file:///etc/hostname"),
                                 HttpRequest::Get("ftp://127.0.0.1/")}) {
        HttpResponse result = Run(r);
        EXPECT_EQ(result.Kind, HttpResultKind::ConnectionError) << r.Url;
        EXPECT_TRUE(result.Body.empty());
    }
    // The two requests with bad headers point at the running server, so a count of zero shows they
    // were stopped before being sent.
    EXPECT_EQ(server.TotalRequestCount(), 0);
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePump) {
    // Even a request that fails before any I/O reports later, so a caller
    // never sees its callback run before Send has returned.
    bool called = false;
    client.Send(HttpRequest::Get("ftp://127.0.0.1/"), [&](const HttpResponse&) { called = true; });
    bool deferred = false;
    client.Defer([&] { deferred = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(deferred);
    // A single Pump delivers both the failed request's completion and the deferred call.
    client.Pump();
    EXPECT_TRUE(called);
    EXPECT_TRUE(deferred);
}

TEST_F(HttpClientTest, ExpiredOwnerIsNeverCalledBack) {
    server.SetFile("/a", "x");
    server.Delay("/a", 100ms);
    auto owner = std::make_shared<int>(1);
    bool called = false;
    HttpRequest request = HttpRequest::Get(Url("/a"));
    request.Owner = owner;
    client.Send(request, [&](const HttpResponse&) { called = true; });
    client.Pump();
    // The local request still holds Owner, so the test relies on that being a weak reference: this
    // reset must be enough to expire it. The delayed answer keeps the transfer in flight
    // meanwhile.
    owner.reset();

    // The client must still become idle, although nobody is told about the result.
    EXPECT_TRUE(client.RunUntilIdle(2s));
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, SendAndWaitRunsToCompletion) {
    server.SetFile("/a", "sync");
    HttpResponse r = client.SendAndWait(HttpRequest::Get(Url("/a")));
    EXPECT_EQ(r.Kind, HttpResultKind::Success);
    EXPECT_EQ(r.Body, "sync");
}

TEST_F(HttpClientTest, DestroyingTheClientDropsPendingTransfers) {
    server.Stall("/stall");
    bool called = false;
    {
        // The inner scope destroys the client with its transfer unfinished; the flag lives outside
        // so that it can be checked afterwards.
        HttpClient local;
        local.Send(HttpRequest::Get(Url("/stall")), [&](const HttpResponse&) { called = true; });
        local.Pump();
    }
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, WithoutLibcurlEveryRequestFailsAsOfflineSayingWhy) {
    server.SetFile("/a", "x");
    engine::net::HttpClientSettings settings;
    settings.Library = "libtessiro-missing-curl.so.4";
    HttpClient offline(settings);
    // The second round checks that the load failure is reported again, with the same reason, and
    // not just on first use.
    for (int i = 0; i < 2; ++i) {
        HttpResponse result;
        offline.Send(HttpRequest::Get(Url("/a")), [&](const HttpResponse& r) { result = r; });
        EXPECT_TRUE(offline.RunUntilIdle(1s));
        EXPECT_EQ(result.Kind, HttpResultKind::ConnectionError);
        EXPECT_NE(result.Error.find("cannot load libtessiro-missing-curl.so.4"), std::string::npos) << result.Error;
    }
    // The URL is valid and its server is running, so the missing library is the sole reason
    // nothing arrived.
    EXPECT_EQ(server.TotalRequestCount(), 0);
}

}  // namespace

namespace {

class HttpClientTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("tessiro-tls-" + std::to_string(::getpid()));
        // The files must exist before StartTls is given their paths.
        ASSERT_TRUE(certificate.WriteTo(folder));
        ASSERT_TRUE(server.StartTls(certificate.CertificatePath(), certificate.KeyPath()));
        server.SetFile("/a", "secret");
    }
    void TearDown() override {
        // The server is stopped before the folder with its certificate and key is removed.
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    testsrv::SelfSignedCertificate certificate;
    testsrv::StaticFileServer server;
};

TEST_F(HttpClientTlsTest, UntrustedCertificateIsRefusedAndATrustedOneAccepted) {
    HttpClient systemTrust;
    HttpResponse refused = systemTrust.SendAndWait(HttpRequest::Get(server.BaseUrl() + "/a"));
    EXPECT_EQ(refused.Kind, HttpResultKind::ConnectionError);
    // Checking the wording keeps an unrelated connection failure from passing as a refused
    // certificate.
    EXPECT_NE(refused.Error.find("certificate"), std::string::npos) << refused.Error;
    EXPECT_TRUE(refused.Body.empty());

    engine::net::HttpClientSettings settings;
    // The certificate is self-signed, so naming it as the CA file is enough to make its chain
    // valid.
    settings.CaFile = certificate.CertificatePath().string();
    HttpClient localTrust(settings);
    HttpResponse accepted = localTrust.SendAndWait(HttpRequest::Get(server.BaseUrl() + "/a"));
    EXPECT_EQ(accepted.Kind, HttpResultKind::Success) << accepted.Error;
    EXPECT_EQ(accepted.Body, "secret");

    // A trusted certificate made out for another host name must still fail.
    testsrv::SelfSignedCertificate otherName("DNS:other.example");
    ASSERT_TRUE(otherName.WriteTo(folder / "other"));
    testsrv::StaticFileServer impostor;
    ASSERT_TRUE(impostor.StartTls(otherName.CertificatePath(), otherName.KeyPath()));
    impostor.SetFile("/a", "secret");
    // This client trusts the certificate, which leaves the host name as the only reason to refuse
    // it.
    settings.CaFile = otherName.CertificatePath().string();
    HttpClient trustsImpostor(settings);
    HttpResponse mismatch = trustsImpostor.SendAndWait(HttpRequest::Get(impostor.BaseUrl() + "/a"));
    EXPECT_EQ(mismatch.Kind, HttpResultKind::ConnectionError);
    EXPECT_NE(mismatch.Error.find("subject name"), std::string::npos) << mismatch.Error;
}

}  // namespace
