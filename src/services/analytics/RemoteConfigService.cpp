/*
 * Fetches a JSON object over HTTP or from a file and keeps it as a flat map of strings that
 * lookups read. Callers queue in m_waiting, and a non-empty queue is what marks a fetch as
 * running. Both routes parse the text, replace the active map on success and end in Finish, which
 * answers the whole queue with one outcome. A failed or cancelled fetch leaves the earlier values
 * in place.
 */
#include "services/analytics/RemoteConfigService.h"
#include "engine/json/JsonRecord.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace services::analytics {
namespace {

const std::string LOG_TAG = "[RemoteConfig] ";

// Searching backwards from position 0 can only match a prefix. The test is case-sensitive, and a
// source that fails it is treated as a file path.
bool IsHttpSource(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

// Query strings may carry access keys; the log gets the address without one.
std::string ForLog(const std::string& source) { return source.substr(0, source.find('?')); }

}  // namespace

const char* ToString(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Completed: return "Completed";
        case FetchOutcome::Failed: return "Failed";
        case FetchOutcome::Cancelled: return "Cancelled";
    }
    return "Unknown";
}

RemoteConfigService::RemoteConfigService(engine::net::HttpClient& http, RemoteConfigSettings settings)
    : m_http(http), m_settings(std::move(settings)) {}

RemoteConfigService::~RemoteConfigService() {
    if (m_request) m_http.Abort(*m_request);
}

void RemoteConfigService::FetchAndActivate(FetchCallback onDone) {
    m_waiting.push_back(std::move(onDone));
    // A fetch is already running, so this callback just shares its outcome.
    if (m_waiting.size() > 1) return;
    ++m_fetchNumber;
    if (IsHttpSource(m_settings.Source)) {
        StartHttp();
    } else {
        StartFile();
    }
}

void RemoteConfigService::StartHttp() {
    engine::net::HttpRequest request = engine::net::HttpRequest::Get(m_settings.Source);
    request.Headers.emplace_back("Accept", "application/json");
    request.Timeout = m_settings.Timeout;
    request.MaxBodyBytes = m_settings.MaxBytes;
    request.Owner = m_life;
    m_request = m_http.Send(std::move(request), [this](const engine::net::HttpResponse& response) {
        // Cleared before Finish, because a callback may start a new fetch whose handle would
        // otherwise be wiped.
        m_request.reset();
        if (response.Kind == engine::net::HttpResultKind::Aborted) {
            Finish(FetchOutcome::Cancelled, {});
            return;
        }
        if (!response.Ok()) {
            Finish(FetchOutcome::Failed, response.Error);
            return;
        }
        std::string error;
        auto values = ParseValues(response.Body, error);
        if (!values) {
            Finish(FetchOutcome::Failed, error);
            return;
        }
        // The map is replaced as a whole before the callbacks run, so they read the new values and
        // keys absent from the new document are gone.
        m_active = std::move(*values);
        Finish(FetchOutcome::Completed, {});
    });
}

void RemoteConfigService::StartFile() {
    std::weak_ptr<char> life = m_life;
    std::uint64_t number = m_fetchNumber;
    // Deferred although a file could be read at once, to keep the rule that callbacks never run
    // inside the call that started the fetch.
    m_http.Defer([this, life, number] {
        // A cancel, or a newer fetch, has already answered for this one.
        if (life.expired() || number != m_fetchNumber || m_waiting.empty()) return;
        std::string path = m_settings.Source;
        if (path.rfind("file://", 0) == 0) path.erase(0, 7);
        if (path.empty()) {
            Finish(FetchOutcome::Failed, "no source configured");
            return;
        }
        std::error_code ec;
        auto size = std::filesystem::file_size(path, ec);
        if (ec) {
            Finish(FetchOutcome::Failed, "cannot read " + path);
            return;
        }
        // Checked before reading, so an oversized file is not loaded into memory. A file of
        // exactly MaxBytes is accepted.
        if (size > m_settings.MaxBytes) {
            Finish(FetchOutcome::Failed, path + " is larger than " + std::to_string(m_settings.MaxBytes) + " bytes");
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        // A stream failure leaves error empty, which is how the report below tells an unreadable
        // file from bad content.
        auto values = in ? ParseValues(text.str(), error) : std::nullopt;
        if (!values) {
            Finish(FetchOutcome::Failed, error.empty() ? "cannot read " + path : error);
            return;
        }
        m_active = std::move(*values);
        Finish(FetchOutcome::Completed, {});
    });
}

void RemoteConfigService::CancelFetch() {
    if (m_waiting.empty()) return;
    if (m_request) {
        // The abort comes back through the request's callback as Cancelled.
        m_http.Abort(*m_request);
        return;
    }
    // Makes the pending file task stale: a task queued as number 1 finds 2 here and returns
    // without answering. The deferred Finish below answers the callers instead.
    ++m_fetchNumber;
    std::weak_ptr<char> life = m_life;
    m_http.Defer([this, life] {
        if (!life.expired()) Finish(FetchOutcome::Cancelled, {});
    });
}

void RemoteConfigService::Finish(FetchOutcome outcome, const std::string& error) {
    if (outcome == FetchOutcome::Failed)
        engine::Log::Warning(LOG_TAG + "fetch from " + ForLog(m_settings.Source) + " failed: " + error);
    std::vector<FetchCallback> waiting;
    // With the queue emptied first, a callback that calls FetchAndActivate starts a fresh fetch
    // instead of joining the one that just ended.
    waiting.swap(m_waiting);
    for (auto& cb : waiting)
        if (cb) cb(outcome);
}

RemoteConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    auto it = m_active.find(key);
    // An unknown key yields a default-constructed value, not an error.
    return it == m_active.end() ? RemoteConfigValue() : RemoteConfigValue(it->second);
}

std::vector<std::string> RemoteConfigService::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_active.size());
    for (const auto& [k, v] : m_active) keys.push_back(k);
    return keys;
}

// Returns nullopt and fills error when the text is not a JSON object; otherwise error is left
// untouched.
std::optional<std::map<std::string, std::string>> RemoteConfigService::ParseValues(const std::string& json,
                                                                                   std::string& error) {
    auto doc = engine::json::Parse<nlohmann::json>(json);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc.items()) {
        // A null entry is left out, so its key reads like one that was never sent.
        if (value.is_null()) continue;
        // Strings are stored without their quotes, other types as compact JSON text: true becomes
        // "true" and [1, 2] becomes "[1,2]".
        values[key] = value.is_string() ? value.get<std::string>()
                                        : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

}  // namespace services::analytics
