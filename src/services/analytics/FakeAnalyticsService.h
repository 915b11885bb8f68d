#pragma once
// Test double of the analytics service: keeps what it was told in memory.
// The dependency answer is held until DeliverDependencyResult unless
// answering at once was asked for.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/IAnalyticsService.h"

namespace services::analytics {

class FakeAnalyticsService final : public IAnalyticsService {
public:
    struct Event {
        std::string Name;
        std::vector<AnalyticsParameter> Parameters;
    };

    explicit FakeAnalyticsService(bool dependenciesAvailable = true, bool answerAtOnce = true)
        : m_available(dependenciesAvailable), m_answerAtOnce(answerAtOnce) {}

    void SetDependenciesAvailable(bool available) { m_available = available; }
    // Answers every waiting dependency check; false when none was waiting.
    bool DeliverDependencyResult();

    void CheckAndFixDependencies(DependencyCallback onResult) override;
    bool IsReady() const override { return m_ready; }
    void SetCollectionEnabled(bool enabled) override { m_collectionEnabled = enabled; }
    bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    bool SetUserProperty(const std::string& name, const std::string& value) override;

    bool CollectionEnabled() const { return m_collectionEnabled; }
    int DependencyChecks() const { return m_checks; }
    const std::vector<Event>& Events() const { return m_events; }
    const std::vector<std::pair<std::string, std::string>>& UserProperties() const { return m_userProperties; }
    // The names of the events in the order they came, for short assertions.
    std::vector<std::string> EventNames() const;
    void Clear();

private:
    bool m_available;
    bool m_answerAtOnce;
    bool m_ready = false;
    bool m_collectionEnabled = true;
    int m_checks = 0;
    std::vector<DependencyCallback> m_waiting;
    std::vector<Event> m_events;
    std::vector<std::pair<std::string, std::string>> m_userProperties;
};

}  // namespace services::analytics
