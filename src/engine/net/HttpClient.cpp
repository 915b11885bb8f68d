/*
 * Runs HTTP requests on libcurl's multi interface, with no thread or lock of its own. Send
 * prepares a transfer and queues it; Pump then moves the data, reports progress, turns libcurl's
 * results into responses and runs the completion callbacks. A request that fails inside Send or is
 * aborted goes through the same ready queue, so its callback also waits for a Pump. The transfer
 * map owns a transfer until it is delivered, loses its owner or the client is destroyed.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"

namespace engine::net {
namespace {

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

// A default-constructed weak_ptr and one whose object died both report
// expired(); only the second means "the caller is gone".
bool HasOwner(const std::weak_ptr<void>& owner) {
    // Ordering compares control blocks, not lifetimes: an expired pointer still has its block and
    // so differs from an empty one, while two empty ones are equivalent.
    std::weak_ptr<void> none;
    return owner.owner_before(none) || none.owner_before(owner);
}

bool IsHeaderSafe(const std::string& name, const std::string& value) {
    auto hasBreak = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    if (name.empty() || hasBreak(name) || hasBreak(value)) return false;
    return name.find_first_of(": \t") == std::string::npos;
}

// Text of nothing but whitespace gives an empty string; " a b\r\n" gives "a b", since inner blanks
// stay.
std::string Trim(std::string s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

template <class Rep, class Period>
long Millis(std::chrono::duration<Rep, Period> d) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

}  // namespace

// libcurl holds raw pointers to this object, its error buffer and its request body, so it must
// stay at one address while Easy lives. That is why the map stores it through a unique_ptr.
struct HttpClient::Transfer {
    HttpRequestId Id = 0;
    HttpRequest Request;
    HttpCompletionCallback OnComplete;
    // Tells a request that was given an owner from one that was not; without it, an ownerless
    // request would look orphaned at once.
    bool Owned = false;
    const CurlLibrary* Curl = nullptr;
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    bool Attached = false;
    bool Done = false;
    // Zero means no limit.
    std::uint64_t MaxBody = 0;
    bool BodyTooBig = false;
    HttpResponse Response;
    curl_off_t Received = 0;
    curl_off_t Total = 0;
    // Starting at -1 makes the first report differ from any real count, so even 0 of 0 is reported
    // once.
    curl_off_t ReportedReceived = -1;
    curl_off_t ReportedTotal = -1;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    bool Orphaned() const { return Owned && Request.Owner.expired(); }

    ~Transfer() {
        // The handle goes before the header list because libcurl does not copy that list. The
        // transfer must already be detached from the multi handle.
        if (Easy) Curl->EasyCleanup(Easy);
        if (HeaderList) Curl->SlistFreeAll(HeaderList);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t len = size * count;
        // With a limit of 10 and 8 bytes held, a chunk of 2 is accepted and a chunk of 3 is
        // refused whole. The flag lets Finish tell this from other write errors.
        if (t->MaxBody != 0 && t->Response.Body.size() + len > t->MaxBody) {
            t->BodyTooBig = true;
            return 0;  // makes libcurl stop with a write error
        }
        t->Response.Body.append(data, len);
        return len;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t len = size * count;
        std::string line(data, len);
        if (line.empty()) return len;
        auto& headers = t->Response.Headers;
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line: a redirect or an interim answer came before.
            headers.clear();
        } else if ((line[0] == ' ' || line[0] == '\t') && !headers.empty()) {
            // A folded line continues the previous value: "a" followed by "\tb" becomes "a b".
            headers.back().second += " " + Trim(line);
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            // Splits at the first colon, so a URL in the value stays whole. Repeated names stay as
            // separate entries, and the blank line that ends the headers matches no branch.
            headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return len;
    }

    static int OnTransferInfo(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        // Only noted here: user code must not run inside libcurl's callbacks,
        // where it could not safely start or abort transfers.
        auto* t = static_cast<Transfer*>(user);
        // Clamped so that the unsigned casts in ReportProgress cannot wrap.
        t->Total = std::max<curl_off_t>(dlTotal, 0);
        t->Received = std::max<curl_off_t>(dlNow, 0);
        return 0;
    }
};

HttpClient::HttpClient(HttpClientSettings settings) : m_settings(std::move(settings)) {}

bool HttpClient::Start() {
    if (!m_started) {
        // Set before the attempt, so a failed start is logged once and not tried again.
        m_started = true;
        m_curl = CurlLibrary::Load(m_settings.Library, &m_startError);
        if (m_curl) {
            m_multi = m_curl->MultiInit();
            if (!m_multi) m_startError = "no transfer handle";
        }
        if (!m_multi) Log::Error("HTTP client: " + m_startError + "; requests fail as if offline");
    }
    return m_multi != nullptr;
}

HttpClient::~HttpClient() {
    // Transfers leave the multi handle first, then their easy handles are freed, and the multi
    // handle goes last. Callbacks still waiting are not run.
    for (auto& [id, t] : m_transfers) Detach(*t);
    m_transfers.clear();
    if (m_multi) m_curl->MultiCleanup(Multi(m_multi));
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCompletionCallback onComplete) {
    auto owned = std::make_unique<Transfer>();
    Transfer& t = *owned;
    t.Id = m_nextId++;
    t.Request = std::move(request);
    t.OnComplete = std::move(onComplete);
    t.Owned = HasOwner(t.Request.Owner);
    t.MaxBody = t.Request.MaxBodyBytes != 0 ? t.Request.MaxBodyBytes : m_settings.MaxBodyBytes;
    // Registered before anything can fail, since Deliver finds a failed request through this map.
    // The reference t stays valid because only the unique_ptr moves.
    m_transfers.emplace(t.Id, std::move(owned));

    // Done is set so that a later Abort replaces the response without queueing the id a second
    // time.
    auto failNow = [&](std::string error) {
        t.Response.Kind = HttpResultKind::ConnectionError;
        t.Response.Error = std::move(error);
        t.Done = true;
        m_ready.push_back(t.Id);
        return t.Id;
    };

    for (const auto& [name, value] : t.Request.Headers) {
        // A line break in a header would let its value smuggle in more headers.
        if (!IsHeaderSafe(name, value)) return failNow("invalid request header '" + name + "'");
    }
    if (!Start()) return failNow("HTTP client could not start: " + m_startError);
    // Set before the handle exists, because the destructor frees the handle and header list
    // through it.
    t.Curl = m_curl;
    t.Easy = m_curl->EasyInit();
    if (!t.Easy) return failNow("HTTP client could not create a transfer");

    CURL* e = t.Easy;
    const HttpRequest& r = t.Request;
    // For all three timeouts, a request value of zero or less falls back to the client's setting.
    auto connectTimeout = r.ConnectTimeout.count() > 0 ? r.ConnectTimeout : m_settings.ConnectTimeout;
    auto timeout = r.Timeout.count() > 0 ? r.Timeout : m_settings.Timeout;
    auto stall = r.StallTimeout.count() > 0 ? r.StallTimeout : m_settings.StallTimeout;

    m_curl->EasySetopt(e, CURLOPT_URL, r.Url.c_str());
    // Lets Pump get from a finished easy handle back to its Transfer.
    m_curl->EasySetopt(e, CURLOPT_PRIVATE, &t);
    // Keeps libcurl from using signals for timeouts, which does not suit a program with several
    // threads.
    m_curl->EasySetopt(e, CURLOPT_NOSIGNAL, 1L);
    m_curl->EasySetopt(e, CURLOPT_ERRORBUFFER, t.ErrorBuffer);
    m_curl->EasySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Holds redirect targets to the same protocols as the first URL.
    m_curl->EasySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    m_curl->EasySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    m_curl->EasySetopt(e, CURLOPT_MAXREDIRS, static_cast<long>(m_settings.MaxRedirects));
    m_curl->EasySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    m_curl->EasySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_settings.CaFile.empty()) m_curl->EasySetopt(e, CURLOPT_CAINFO, m_settings.CaFile.c_str());
    m_curl->EasySetopt(e, CURLOPT_USERAGENT, m_settings.UserAgent.c_str());
    m_curl->EasySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(connectTimeout));
    // Covers the whole transfer, connecting included.
    m_curl->EasySetopt(e, CURLOPT_TIMEOUT_MS, Millis(timeout));
    // Rounded up, so 1500 ms becomes 2 seconds and 300 ms becomes 1. Zero or less leaves the stall
    // check off.
    if (stall.count() > 0) {
        // libcurl counts this window in whole seconds.
        long seconds = std::max(1L, (Millis(stall) + 999) / 1000);
        m_curl->EasySetopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        m_curl->EasySetopt(e, CURLOPT_LOW_SPEED_TIME, seconds);
    }
    // Lets libcurl refuse a body whose announced size is over the limit before it arrives; OnBody
    // still counts the bytes for answers that announce none.
    if (t.MaxBody != 0) m_curl->EasySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.MaxBody));
    m_curl->EasySetopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    m_curl->EasySetopt(e, CURLOPT_WRITEDATA, &t);
    m_curl->EasySetopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    m_curl->EasySetopt(e, CURLOPT_HEADERDATA, &t);
    if (r.OnProgress) {
        // libcurl's progress callback is off by default and runs only once this is cleared.
        m_curl->EasySetopt(e, CURLOPT_NOPROGRESS, 0L);
        m_curl->EasySetopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnTransferInfo);
        m_curl->EasySetopt(e, CURLOPT_XFERINFODATA, &t);
    }

    switch (r.Method) {
        case HttpMethod::Get: m_curl->EasySetopt(e, CURLOPT_HTTPGET, 1L); break;
        // Changes only the verb; the body is sent through the POST options below.
        case HttpMethod::Put: m_curl->EasySetopt(e, CURLOPT_CUSTOMREQUEST, "PUT"); [[fallthrough]];
        case HttpMethod::Post:
            m_curl->EasySetopt(e, CURLOPT_POST, 1L);
            // An explicit size lets the body contain zero bytes, where libcurl would otherwise
            // stop at the first.
            m_curl->EasySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
            // libcurl keeps this pointer without copying, so the body must stay unchanged in the
            // Transfer until the handle is done.
            m_curl->EasySetopt(e, CURLOPT_POSTFIELDS, r.Body.data());
            // No "100 Continue" round trip: our servers answer at once.
            t.HeaderList = m_curl->SlistAppend(t.HeaderList, "Expect:");
            break;
    }
    for (const auto& [name, value] : r.Headers) {
        // libcurl drops "Name:" but sends "Name;" as a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The append copies the text, so the local string may go.
        t.HeaderList = m_curl->SlistAppend(t.HeaderList, line.c_str());
    }
    if (t.HeaderList) m_curl->EasySetopt(e, CURLOPT_HTTPHEADER, t.HeaderList);

    // This only queues the transfer; data moves when Pump runs.
    if (m_curl->MultiAddHandle(Multi(m_multi), e) != CURLM_OK) return failNow("HTTP client could not queue the transfer");
    t.Attached = true;
    return t.Id;
}

// The callback still runs, with an Aborted response, at a later delivery. False means the id is
// unknown or already delivered, which includes an abort from within the request's own completion
// callback.
bool HttpClient::Abort(HttpRequestId id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return false;
    Transfer& t = *it->second;
    Detach(t);
    t.Response = HttpResponse{};
    t.Response.Kind = HttpResultKind::Aborted;
    t.Response.Error = "aborted";
    // A transfer that is done but undelivered already has its id in the queue, so only its
    // response changes.
    if (!t.Done) {
        t.Done = true;
        m_ready.push_back(id);
    }
    return true;
}

void HttpClient::Defer(std::function<void()> fn) {
    // An empty function is dropped here because calling it in Deliver would throw.
    if (fn) m_deferred.push_back(std::move(fn));
}

void HttpClient::Pump() {
    DropOrphans();
    // With nothing attached, libcurl may not even be loaded, so m_curl must not be touched.
    bool anyAttached = std::any_of(m_transfers.begin(), m_transfers.end(),
                                   [](const auto& kv) { return kv.second->Attached; });
    if (anyAttached) {
        int running = 0;
        m_curl->MultiPerform(Multi(m_multi), &running);
        // Comes before the results are read, because Finish marks transfers done and
        // ReportProgress skips those; the last byte counts would otherwise go unreported.
        ReportProgress();
        int left = 0;
        while (CURLMsg* msg = m_curl->MultiInfoRead(Multi(m_multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            m_curl->EasyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // The result is passed by value because Finish removes the handle, after which msg is
            // no longer valid.
            if (t) Finish(*t, msg->data.result);
        }
    }
    Deliver();
}

void HttpClient::Finish(Transfer& t, int code) {
    if (t.Done) return;
    HttpResponse& r = t.Response;
    m_curl->EasyGetinfo(t.Easy, CURLINFO_RESPONSE_CODE, &r.StatusCode);
    const auto result = static_cast<CURLcode>(code);
    // Checked first: stopping in OnBody reaches here as a plain write error, which would hide the
    // real cause.
    if (t.BodyTooBig || result == CURLE_FILESIZE_EXCEEDED) {
        r.Kind = HttpResultKind::ConnectionError;
        r.Error = "response body larger than " + std::to_string(t.MaxBody) + " bytes";
    } else if (result == CURLE_OK) {
        // 204 is a success; 304 and 404 are protocol errors.
        const bool ok = r.StatusCode >= 200 && r.StatusCode < 300;
        r.Kind = ok ? HttpResultKind::Success : HttpResultKind::ProtocolError;
        if (!ok) r.Error = "HTTP status " + std::to_string(r.StatusCode);
    } else {
        if (result == CURLE_OPERATION_TIMEDOUT) {
            curl_off_t connectedAfter = 0;
            m_curl->EasyGetinfo(t.Easy, CURLINFO_CONNECT_TIME_T, &connectedAfter);
            // The connect time stays 0 if no connection was made. A stall ends with the same
            // libcurl code and so counts as a request timeout once connected.
            r.Kind = connectedAfter > 0 ? HttpResultKind::RequestTimeout : HttpResultKind::ConnectTimeout;
        } else {
            r.Kind = HttpResultKind::ConnectionError;
        }
        // The buffer holds the more specific message when libcurl wrote one; otherwise the general
        // text for the code is used.
        r.Error = t.ErrorBuffer[0] != '\0' ? t.ErrorBuffer : m_curl->EasyStrerror(result);
    }
    // A body cut short or over the cap must never pass for the real file;
    // error pages of a ProtocolError are kept for the caller's log.
    if (r.Kind != HttpResultKind::Success && r.Kind != HttpResultKind::ProtocolError) r.Body.clear();
    t.Done = true;
    Detach(t);
    m_ready.push_back(t.Id);
}

// May be called repeatedly. The easy handle itself lives on until the Transfer is destroyed.
void HttpClient::Detach(Transfer& t) {
    if (t.Attached) {
        m_curl->MultiRemoveHandle(Multi(m_multi), t.Easy);
        t.Attached = false;
    }
}

void HttpClient::ReportProgress() {
    // Ids are collected first because a progress callback may send or abort requests and so change
    // the map; each id is looked up again before use.
    std::vector<HttpRequestId> ids;
    for (const auto& [id, t] : m_transfers)
        if (t->Request.OnProgress && !t->Done) ids.push_back(id);
    for (HttpRequestId id : ids) {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end()) continue;
        Transfer& t = *it->second;
        // An earlier callback in this loop may have aborted this transfer or released its owner.
        if (t.Done || t.Orphaned()) continue;
        if (t.Received == t.ReportedReceived && t.Total == t.ReportedTotal) continue;
        // Noted before the callback, so a Pump from inside it does not report the same counts
        // again.
        t.ReportedReceived = t.Received;
        t.ReportedTotal = t.Total;
        // A copy, so the callback survives even if it ends its own transfer.
        HttpProgressCallback progress = t.Request.OnProgress;
        progress(static_cast<std::uint64_t>(t.Received), static_cast<std::uint64_t>(t.Total));
    }
}

void HttpClient::DropOrphans() {
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        if (it->second->Orphaned()) {
            Detach(*it->second);
            // The id may remain in the ready queue; Deliver skips ids it no longer finds.
            it = m_transfers.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::Deliver() {
    auto deliverReady = [this] {
        while (!m_ready.empty()) {
            HttpRequestId id = m_ready.front();
            m_ready.pop_front();
            auto it = m_transfers.find(id);
            if (it == m_transfers.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            // Taken out of the map before the callback runs, so the callback can send, abort or
            // pump without invalidating this transfer.
            m_transfers.erase(it);
            Detach(*t);
            // The owner may have gone since DropOrphans ran, for example through an earlier
            // callback.
            if (t->Orphaned() || !t->OnComplete) continue;
            t->OnComplete(t->Response);
        }
    };
    deliverReady();
    // Only what was deferred before this point runs now; work deferred by these
    // functions waits for the next Pump, so a self-rescheduling task cannot spin.
    std::deque<std::function<void()>> batch;
    batch.swap(m_deferred);
    for (auto& fn : batch) fn();
    // Delivers in this same Pump whatever the deferred functions aborted or failed to send.
    deliverReady();
}

void HttpClient::WaitForActivity(std::chrono::milliseconds limit) {
    // Queued callbacks and deferred functions need a Pump, not network activity, so waiting would
    // only delay them.
    if (!m_ready.empty() || !m_deferred.empty() || !m_multi) return;
    int fds = 0;
    // Waits at least 1 ms, since a zero timeout would return at once and make the caller's loop
    // spin.
    m_curl->MultiPoll(Multi(m_multi), nullptr, 0, static_cast<int>(std::max<long>(Millis(limit), 1)), &fds);
}

HttpResponse HttpClient::SendAndWait(HttpRequest request) {
    // If an owner expired during the wait, the transfer would be dropped without its callback and
    // the loop below would not end.
    request.Owner.reset();
    HttpResponse result;
    bool done = false;
    Send(std::move(request), [&](const HttpResponse& r) {
        result = r;
        done = true;
    });
    while (!done) {
        // Callbacks of other requests and deferred functions also run in here.
        Pump();
        if (!done) WaitForActivity(std::chrono::milliseconds(50));
    }
    return result;
}

bool HttpClient::RunUntilIdle(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (PendingCount() > 0) {
        Pump();
        auto now = std::chrono::steady_clock::now();
        // Tested before the deadline, so work that finishes in the last round still counts as
        // success.
        if (PendingCount() == 0) break;
        if (now >= deadline) return false;
        // With 20 ms left it waits 20, with 200 left it waits 50. A remainder under 1 ms is cut to
        // 0, which WaitForActivity raises to 1.
        WaitForActivity(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now),
                                 std::chrono::milliseconds(50)));
    }
    return true;
}

}  // namespace engine::net
