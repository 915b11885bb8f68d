/*
 * Turns events and user properties into JSON records and hands them to the writer, which appends
 * each as one line. Nothing is recorded until a dependency check has come back positive, so
 * CheckAndFixDependencies must be called, and answered, first. Both recording methods pass through
 * the same gate and return false if it refuses or the append fails.
 */
#include "services/analytics/AnalyticsService.h"

#include <chrono>

#include "engine/core/Log.h"

namespace services::analytics {
namespace {
const std::string LOG_TAG = "[Analytics] ";
}

AnalyticsService::AnalyticsService(std::filesystem::path dataFolder, AnalyticsSettings settings)
    : m_settings(std::move(settings)), m_writer(std::move(dataFolder) / m_settings.FileName) {}

void AnalyticsService::CheckAndFixDependencies(DependencyCallback onResult) {
    // The one thing this service needs is a file it can append to.
    const bool available =
        m_settings.ForcedDependencyResult ? *m_settings.ForcedDependencyResult : m_writer.CanWrite();
    // Readiness changes inside the answer, so with a Dispatch set IsReady stays false until the
    // answer is run. A later negative check does not clear it.
    auto answer = [this, available, onResult = std::move(onResult)] {
        if (available) m_ready = true;
        else engine::Log::Warning(LOG_TAG + "dependencies not available");
        if (onResult) onResult(available);
    };
    if (m_settings.Dispatch) m_settings.Dispatch(std::move(answer));
    else answer();
}

bool AnalyticsService::CanRecord(const std::string& what, const std::string& name) const {
    if (name.empty()) {
        engine::Log::Warning(LOG_TAG + what + " without a name dropped");
        return false;
    }
    if (!m_ready) {
        engine::Log::Warning(LOG_TAG + what + " '" + name + "' dropped: service not ready");
        return false;
    }
    // Switched-off collection is a normal state, so it refuses without a warning.
    return m_collectionEnabled;
}

std::int64_t AnalyticsService::Now() const {
    if (m_settings.Clock) return m_settings.Clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool AnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!CanRecord("event", name)) return false;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) {
        // Each value keeps its own type: the integer 3 is written as 3, the text 3 as "3". A
        // repeated parameter name overwrites the earlier value.
        std::visit([&](const auto& v) { params[p.Name] = v; }, p.Data);
    }
    nlohmann::ordered_json line;
    line["time_ms"] = Now();
    line["type"] = "event";
    line["name"] = name;
    line["params"] = std::move(params);
    return m_writer.Append(line);
}

bool AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (!CanRecord("user property", name)) return false;
    nlohmann::ordered_json line;
    line["time_ms"] = Now();
    line["type"] = "user_property";
    line["name"] = name;
    line["value"] = value;
    return m_writer.Append(line);
}

}  // namespace services::analytics
