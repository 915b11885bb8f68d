#pragma once
// A small HTTP file server on loopback for tests and local play: serves a
// folder and/or files held in memory, and can be told, path by path, to
// misbehave the ways real storage does (error status, silence, slowness, a
// body cut short, an empty body). It counts and records every request.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsrv {

struct RecordedRequest {
    std::string Method;
    std::string Path;    // decoded, without the query
    std::string Target;  // as sent on the request line, query and escapes included
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // Header names compare without regard to case; "" when absent.
    std::string Header(const std::string& name) const;
};

class StaticFileServer {
public:
    // An empty root serves only the in-memory files.
    explicit StaticFileServer(std::filesystem::path root = {});
    ~StaticFileServer();
    StaticFileServer(const StaticFileServer&) = delete;
    StaticFileServer& operator=(const StaticFileServer&) = delete;

    // Listens on 127.0.0.1 at a port the system picks. False when it cannot.
    bool Start();
    // The same over TLS with the given PEM certificate and key.
    bool StartTls(const std::filesystem::path& certificate, const std::filesystem::path& key);
    // Wakes every stalled or slowed answer and waits for the server to end.
    void Stop();
    int Port() const { return m_port; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>" (https for TLS)

    // Paths start with "/" and match the decoded request path exactly.
    void SetFile(const std::string& path, std::string body, std::string contentType = {});
    void RemoveFile(const std::string& path);

    void FailWith(const std::string& path, int status, std::string body = {});
    // Never answers, until the fault is cleared or the server stops.
    void Stall(const std::string& path);
    // Answers normally, after a wait.
    void Delay(const std::string& path, std::chrono::milliseconds wait);
    // Trickles the body: chunkBytes at a time with a pause before each.
    void Slow(const std::string& path, std::chrono::milliseconds pause, std::size_t chunkBytes = 1024);
    // Announces the full length but closes after the first `bytes` bytes.
    void Truncate(const std::string& path, std::size_t bytes);
    // Sends no length at all and ends the answer, as if complete, after the
    // first `bytes` bytes: the client cannot tell the body was cut.
    void CutWithoutLength(const std::string& path, std::size_t bytes);
    // A 200 answer with no body at all.
    void EmptyBody(const std::string& path);
    void ClearFault(const std::string& path);

    int RequestCount(const std::string& path) const;
    int TotalRequestCount() const;
    std::vector<RecordedRequest> Requests() const;
    // Blocks until `path` has been asked for at least `count` times.
    bool WaitForRequests(const std::string& path, int count, std::chrono::milliseconds limit) const;

private:
    enum class FaultKind { None, Status, Stall, Delay, Slow, Truncate, CutWithoutLength, Empty };
    struct Fault {
        FaultKind Kind = FaultKind::None;
        int Status = 0;
        std::string Body;
        std::chrono::milliseconds Wait{0};
        std::size_t Bytes = 0;
    };
    struct File {
        std::string Body;
        std::string ContentType;
    };

    bool Launch(std::unique_ptr<httplib::Server> server);
    void Handle(const httplib::Request& req, httplib::Response& res);
    bool FindFile(const std::string& path, File& out) const;
    void SetFault(const std::string& path, Fault fault);
    // Sleeps up to `wait`; false when the server is stopping meanwhile.
    bool Sleep(std::chrono::milliseconds wait) const;

    std::filesystem::path m_root;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    bool m_tls = false;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    std::map<std::string, File> m_files;
    std::map<std::string, Fault> m_faults;
    std::map<std::string, int> m_counts;
    std::vector<RecordedRequest> m_requests;
};

}  // namespace testsrv
