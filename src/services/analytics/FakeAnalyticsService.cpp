/*
 * Mimics the analytics service in memory, with the dependency answer either given inside the check
 * or held back for the test to deliver. A positive answer opens the gate that events and user
 * properties must pass.
 */
#include "services/analytics/FakeAnalyticsService.h"

namespace services::analytics {

void FakeAnalyticsService::CheckAndFixDependencies(DependencyCallback onResult) {
    ++m_checks;
    m_waiting.push_back(std::move(onResult));
    if (m_answerAtOnce) DeliverDependencyResult();
}

bool FakeAnalyticsService::DeliverDependencyResult() {
    if (m_waiting.empty()) return false;
    // Set before the callbacks run, so they can already log events.
    if (m_available) m_ready = true;
    std::vector<DependencyCallback> waiting;
    // Emptying the member first means a check started from a callback joins a new list instead of
    // changing the one being walked.
    waiting.swap(m_waiting);
    for (auto& cb : waiting)
        if (cb) cb(m_available);
    return true;
}

bool FakeAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (name.empty() || !m_ready || !m_collectionEnabled) return false;
    m_events.push_back(Event{name, parameters});
    return true;
}

bool FakeAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (name.empty() || !m_ready || !m_collectionEnabled) return false;
    m_userProperties.emplace_back(name, value);
    return true;
}

std::vector<std::string> FakeAnalyticsService::EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : m_events) names.push_back(e.Name);
    return names;
}

void FakeAnalyticsService::Clear() {
    m_events.clear();
    m_userProperties.clear();
}

}  // namespace services::analytics
