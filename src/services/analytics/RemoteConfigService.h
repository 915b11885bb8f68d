#pragma once
// The remote-configuration client: values come from an HTTP endpoint or a
// local file holding one JSON object whose members are the keys. Outcomes
// reach the caller through the HTTP client's Pump, on the main thread.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "services/analytics/IRemoteConfigService.h"

namespace services::analytics {

struct RemoteConfigSettings {
    // "http://..." or "https://..." for an endpoint; anything else (with or
    // without "file://") is a path to a local JSON file.
    std::string Source;
    std::chrono::milliseconds Timeout{10000};
    std::uint64_t MaxBytes = 1024 * 1024;
};

class RemoteConfigService final : public IRemoteConfigService {
public:
    RemoteConfigService(engine::net::HttpClient& http, RemoteConfigSettings settings);
    // A fetch still running is dropped without calling back.
    ~RemoteConfigService() override;

    void FetchAndActivate(FetchCallback onDone) override;
    void CancelFetch() override;
    RemoteConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> GetKeys() const override;

    bool IsFetching() const { return !m_waiting.empty(); }

    // The values of a JSON object: strings as they are, numbers and true/false
    // as their JSON text, nested objects and arrays as compact JSON, nulls
    // skipped. Empty optional (and a reason) when the text is not an object.
    static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& json, std::string& error);

private:
    void StartHttp();
    void StartFile();
    void Finish(FetchOutcome outcome, const std::string& error);

    engine::net::HttpClient& m_http;
    RemoteConfigSettings m_settings;
    std::map<std::string, std::string> m_active;
    std::vector<FetchCallback> m_waiting;
    std::optional<engine::net::HttpRequestId> m_request;
    std::uint64_t m_fetchNumber = 0;
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

}  // namespace services::analytics
