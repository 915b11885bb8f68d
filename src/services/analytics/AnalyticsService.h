#pragma once
// The analytics service of this build: events and user properties become JSON
// lines in a file of the data folder, for whoever reads the analytics.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/analytics/IAnalyticsService.h"
#include "services/analytics/JsonLinesWriter.h"

namespace services::analytics {

struct AnalyticsSettings {
    std::string FileName = "analytics_events.jsonl";
    // Set in tests to skip the real check and answer with this.
    std::optional<bool> ForcedDependencyResult;
    // Milliseconds since the epoch written with each line; the wall clock
    // when unset.
    std::function<std::int64_t()> Clock;
    // How answers reach the main thread (for example HttpClient::Defer);
    // called at once when unset.
    std::function<void(std::function<void()>)> Dispatch;
};

class AnalyticsService final : public IAnalyticsService {
public:
    AnalyticsService(std::filesystem::path dataFolder, AnalyticsSettings settings = {});

    void CheckAndFixDependencies(DependencyCallback onResult) override;
    bool IsReady() const override { return m_ready; }
    void SetCollectionEnabled(bool enabled) override { m_collectionEnabled = enabled; }
    bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    bool SetUserProperty(const std::string& name, const std::string& value) override;

    const std::filesystem::path& FilePath() const { return m_writer.Path(); }

private:
    bool CanRecord(const std::string& what, const std::string& name) const;
    std::int64_t Now() const;

    AnalyticsSettings m_settings;
    JsonLinesWriter m_writer;
    bool m_ready = false;
    bool m_collectionEnabled = true;
};

}  // namespace services::analytics
