/*
 * Answers GET, POST and PUT requests from files held in memory first and from a folder second,
 * bending the answer when a fault is set for the path. Launch routes those methods to Handle,
 * which records the request, applies the faults that need no file, looks the file up and then
 * shapes the body. Handlers run on the library's threads while tests call the setters, so m_mutex
 * guards the maps, the request list and the stop flag. One condition variable, m_changed, signals
 * new requests, changed faults and stopping, so its waiters recheck their own condition on waking.
 */
#include "server/storage/StaticFileServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "server/http/LoopbackListen.h"

namespace testsrv {
namespace {

bool SameText(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values other than EOF, so the chars go through
        // unsigned char first.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string GuessContentType(const std::string& path) {
    auto dot = path.rfind('.');
    // The search covers the whole path and keeps the dot: "/a/b.json" gives ".json", while
    // "/v1.2/data" gives ".2/data" and ends as octet-stream. Case matters, so ".PNG" is not
    // matched.
    std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    if (ext == ".json") return "application/json";
    if (ext == ".txt" || ext == ".csv") return "text/plain";
    if (ext == ".ogg") return "audio/ogg";
    if (ext == ".png") return "image/png";
    return "application/octet-stream";
}

// The request path as a path below the root, or empty when it tries to leave
// the root or names something odd.
std::filesystem::path RelativeUnderRoot(const std::string& requestPath) {
    std::filesystem::path rel;
    std::stringstream parts(requestPath);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Empty parts come from leading, doubled or trailing slashes: "/a//b/" becomes "a/b". A
        // bare "/" leaves the result empty, which FindFile treats as not found.
        if (part.empty()) continue;
        // The explicit length 2 keeps the NUL in the search set; built from the bare literal, the
        // string would end at it and hold only the backslash.
        if (part == "." || part == ".." || part.find_first_of(std::string("\\\0", 2)) != std::string::npos) return {};
        rel /= part;
    }
    return rel;
}

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [k, v] : Headers)
        if (SameText(k, name)) return v;
    return {};
}

StaticFileServer::StaticFileServer(std::filesystem::path root) : m_root(std::move(root)) {}

// Stopping joins the server thread while the mutex, maps and condition variable that handlers use
// still exist.
StaticFileServer::~StaticFileServer() { Stop(); }

bool StaticFileServer::Start() { return Launch(std::make_unique<httplib::Server>()); }

bool StaticFileServer::StartTls(const std::filesystem::path& certificate, const std::filesystem::path& key) {
    m_tls = true;
    return Launch(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str()));
}

bool StaticFileServer::Launch(std::unique_ptr<httplib::Server> server) {
    // A repeated start keeps the first server, discards the one passed in and reports whether the
    // first obtained a port.
    if (m_server) return m_port > 0;
    m_server = std::move(server);
    // A TLS server is invalid when its certificate or key could not be loaded.
    if (!m_server->is_valid()) return false;
    // One request per connection, so stopping never waits on an idle keep-alive.
    m_server->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_port = ListenOnLoopback(*m_server, 0, m_thread);
    return m_port != 0;
}

void StaticFileServer::Stop() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a waiter cannot test the flag, miss the notification and
        // then go to sleep. Waking the waiters has to come before the join, because a handler
        // still stalled would keep the server thread from ending.
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

std::string StaticFileServer::BaseUrl() const {
    return (m_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_port);
}

void StaticFileServer::SetFile(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(m_mutex);
    // Replaces an earlier entry for the path and hides a file of the same path in the folder,
    // since FindFile looks here first.
    m_files[path] = File{std::move(body), contentType.empty() ? GuessContentType(path) : std::move(contentType)};
}

void StaticFileServer::RemoveFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_files.erase(path);
}

void StaticFileServer::SetFault(const std::string& path, Fault fault) {
    {
        std::lock_guard lock(m_mutex);
        // A path has one fault at a time; a new one replaces the old. The notification lets a
        // stalled request see that its fault has changed.
        m_faults[path] = std::move(fault);
    }
    m_changed.notify_all();
}

void StaticFileServer::FailWith(const std::string& path, int status, std::string body) {
    SetFault(path, Fault{FaultKind::Status, status, std::move(body)});
}
void StaticFileServer::Stall(const std::string& path) { SetFault(path, Fault{FaultKind::Stall}); }
void StaticFileServer::Delay(const std::string& path, std::chrono::milliseconds wait) {
    SetFault(path, Fault{FaultKind::Delay, 0, {}, wait});
}
void StaticFileServer::Slow(const std::string& path, std::chrono::milliseconds pause, std::size_t chunkBytes) {
    // At least one byte per chunk, or the offset would never advance and the answer would never
    // finish.
    SetFault(path, Fault{FaultKind::Slow, 0, {}, pause, std::max<std::size_t>(chunkBytes, 1)});
}
void StaticFileServer::Truncate(const std::string& path, std::size_t bytes) {
    SetFault(path, Fault{FaultKind::Truncate, 0, {}, {}, bytes});
}
void StaticFileServer::CutWithoutLength(const std::string& path, std::size_t bytes) {
    SetFault(path, Fault{FaultKind::CutWithoutLength, 0, {}, {}, bytes});
}
void StaticFileServer::EmptyBody(const std::string& path) { SetFault(path, Fault{FaultKind::Empty}); }
// Stores a fault of kind None instead of erasing the entry; both Handle and the stall wait treat
// that as no fault.
void StaticFileServer::ClearFault(const std::string& path) { SetFault(path, Fault{}); }

int StaticFileServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_counts.find(path);
    return it == m_counts.end() ? 0 : it->second;
}

int StaticFileServer::TotalRequestCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_requests.size());
}

std::vector<RecordedRequest> StaticFileServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool StaticFileServer::WaitForRequests(const std::string& path, int count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(m_mutex);
    // The condition is tested before waiting, so requests that already arrived count and the call
    // returns at once. Running out of time gives false.
    return m_changed.wait_for(lock, limit, [&] {
        auto it = m_counts.find(path);
        return it != m_counts.end() && it->second >= count;
    });
}

bool StaticFileServer::Sleep(std::chrono::milliseconds wait) const {
    std::unique_lock lock(m_mutex);
    // wait_for returns the predicate's value, so true means stopping and is inverted.
    // Notifications about requests or faults do not cut the sleep short.
    return !m_changed.wait_for(lock, wait, [this] { return m_stopping; });
}

bool StaticFileServer::FindFile(const std::string& path, File& out) const {
    {
        std::lock_guard lock(m_mutex);
        auto it = m_files.find(path);
        if (it != m_files.end()) {
            // Copied out so the lock can be released; the disk path below then runs without
            // blocking other requests.
            out = it->second;
            return true;
        }
    }
    if (m_root.empty()) return false;
    std::filesystem::path rel = RelativeUnderRoot(path);
    if (rel.empty()) return false;
    std::error_code ec;
    auto root = std::filesystem::weakly_canonical(m_root, ec);
    // Resolves links, and accepts a path whose tail does not exist; the regular-file check below
    // turns that case away.
    auto full = std::filesystem::weakly_canonical(m_root / rel, ec);
    if (ec) return false;
    // A link inside the folder must not lead out of it.
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end() || !std::filesystem::is_regular_file(full, ec)) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    std::ostringstream body;
    body << in.rdbuf();
    out = File{body.str(), GuessContentType(path)};
    return true;
}

void StaticFileServer::Handle(const httplib::Request& req, httplib::Response& res) {
    // A copy taken under the lock, so a fault changed later does not alter this request. The stall
    // wait is the exception: it rereads the map.
    Fault fault;
    {
        std::lock_guard lock(m_mutex);
        RecordedRequest rec{req.method, req.path, req.target, {}, req.body};
        for (const auto& [k, v] : req.headers) rec.Headers.emplace_back(k, v);
        // Recorded before the fault acts, so WaitForRequests can see a request that is still
        // stalled.
        m_requests.push_back(std::move(rec));
        ++m_counts[req.path];
        auto it = m_faults.find(req.path);
        if (it != m_faults.end()) fault = it->second;
    }
    m_changed.notify_all();

    switch (fault.Kind) {
        case FaultKind::Status:
            // Answers without looking for a file, so this fault also works on paths that have
            // none.
            res.status = fault.Status;
            res.set_content(fault.Body, "text/plain");
            return;
        case FaultKind::Stall: {
            std::unique_lock lock(m_mutex);
            // The wait releases the mutex while it sleeps, which lets SetFault and Stop get in.
            // Once released, the request is served as a normal file even if another fault replaced
            // the stall, because the local copy still says Stall.
            m_changed.wait(lock, [&] {
                auto it = m_faults.find(req.path);
                return m_stopping || it == m_faults.end() || it->second.Kind != FaultKind::Stall;
            });
            if (m_stopping) {
                res.status = 503;
                return;
            }
            break;
        }
        case FaultKind::Delay:
            if (!Sleep(fault.Wait)) {
                res.status = 503;
                return;
            }
            break;
        // The remaining faults reshape a body, so they apply only after the file is found; a
        // missing file gives 404.
        default: break;
    }

    File file;
    if (!FindFile(req.path, file)) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    res.status = 200;
    if (fault.Kind == FaultKind::Empty) {
        res.set_content("", file.ContentType);
        return;
    }
    if (fault.Kind == FaultKind::Truncate) {
        // The provider runs after Handle has returned, when the local file is gone, so it shares
        // ownership of the body.
        auto body = std::make_shared<std::string>(std::move(file.Body));
        // With a 100-byte body and Bytes of 30, the header announces 100 and 30 are sent before
        // the connection drops.
        std::size_t keep = std::min(fault.Bytes, body->size());
        res.set_content_provider(body->size(), file.ContentType,
                                 [body, keep](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     if (offset < keep) sink.write(body->data() + offset, keep - offset);
                                     return false;  // drops the connection mid-body
                                 });
        return;
    }
    if (fault.Kind == FaultKind::CutWithoutLength) {
        auto body = std::make_shared<std::string>(file.Body.substr(0, std::min(fault.Bytes, file.Body.size())));
        res.set_content_provider(file.ContentType, [body](std::size_t offset, httplib::DataSink& sink) {
            // The first call sends the kept bytes in one go; the next arrives with the offset at
            // the end and finishes the answer.
            if (offset < body->size()) sink.write(body->data() + offset, body->size() - offset);
            else sink.done();  // the connection closes: that is where the answer ends
            return true;
        });
        return;
    }
    if (fault.Kind == FaultKind::Slow) {
        auto body = std::make_shared<std::string>(std::move(file.Body));
        std::size_t chunk = fault.Bytes;
        auto pause = fault.Wait;
        res.set_content_provider(body->size(), file.ContentType,
                                 [this, body, chunk, pause](std::size_t offset, std::size_t length,
                                                            httplib::DataSink& sink) {
                                     // Stopping during a pause ends the answer early, so Stop need
                                     // not wait for the rest of the body.
                                     if (!Sleep(pause)) return false;
                                     // length is what remains, so the last chunk cannot run past
                                     // the end: 2500 bytes in chunks of 1024 go out as 1024, 1024
                                     // and 452.
                                     sink.write(body->data() + offset, std::min(chunk, length));
                                     return true;
                                 });
        return;
    }
    res.set_content(file.Body, file.ContentType);
}

}  // namespace testsrv
