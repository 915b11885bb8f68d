#pragma once
// The game's HTTP client: many transfers at once over one libcurl multi handle,
// driven by Pump() once per frame on the main thread. libcurl is loaded on
// the first request; where it cannot be, every request fails as a
// ConnectionError saying why, as when no network is reachable. Every callback (progress
// and completion) runs inside Pump, never inside Send or Abort, so a callback
// may freely start or abort requests.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {

struct CurlLibrary;
using HttpRequestId = std::uint64_t;
using HttpCompletionCallback = std::function<void(const HttpResponse&)>;

struct HttpClientSettings {
    std::chrono::milliseconds ConnectTimeout{15000};
    std::chrono::milliseconds Timeout{0};  // no overall limit unless a request sets one
    std::chrono::milliseconds StallTimeout{30000};
    std::uint64_t MaxBodyBytes = 64ull * 1024 * 1024;
    std::string UserAgent = "tessiro";
    int MaxRedirects = 5;
    // A PEM file of certificates to trust instead of the system's, for local
    // stand-ins with their own certificate. Verification itself stays on.
    std::string CaFile;
    // The libcurl loaded on the first request (not at start-up).
    std::string Library = "libcurl.so.4";
};

class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    // Drops every pending transfer without calling back.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; the completion callback runs exactly once inside a
    // later Pump (unless the request's owner has expired by then).
    HttpRequestId Send(HttpRequest request, HttpCompletionCallback onComplete);

    // Ends a pending request; its completion reports Aborted at the next
    // Pump (or later in the running one), even when its answer had already
    // arrived but not yet been delivered. False when the id is unknown or its
    // outcome was already delivered.
    bool Abort(HttpRequestId id);

    // Runs fn inside the next Pump, after the transfers' callbacks. For work
    // that must reach the caller the same way an HTTP outcome does.
    void Defer(std::function<void()> fn);

    // Moves every transfer along without blocking and delivers what is ready.
    void Pump();

    // Runs one request to its end, blocking, for tools and tests. Other
    // pending requests progress too and their callbacks may run meanwhile.
    HttpResponse SendAndWait(HttpRequest request);

    // Pumps, waiting on the sockets in between, until nothing is pending or
    // the time is up. True when everything finished.
    bool RunUntilIdle(std::chrono::milliseconds limit);

    std::size_t PendingCount() const { return m_transfers.size() + m_deferred.size(); }
    const HttpClientSettings& Settings() const { return m_settings; }

private:
    struct Transfer;

    void Deliver();
    void Finish(Transfer& t, int curlCode);
    void Detach(Transfer& t);
    void ReportProgress();
    void DropOrphans();
    void WaitForActivity(std::chrono::milliseconds limit);
    // Loads libcurl and makes the multi handle on first use; false (with the
    // reason in m_startError) when that failed.
    bool Start();

    HttpClientSettings m_settings;
    const CurlLibrary* m_curl = nullptr;
    void* m_multi = nullptr;
    bool m_started = false;
    std::string m_startError;
    HttpRequestId m_nextId = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> m_transfers;
    std::deque<HttpRequestId> m_ready;
    std::deque<std::function<void()>> m_deferred;
};

}  // namespace engine::net
