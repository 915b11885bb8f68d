#pragma once
// Test double of the remote-configuration service: the test sets the values
// a fetch will bring and decides when and how the fetch ends.
#include <map>
#include <string>
#include <vector>

#include "services/analytics/IRemoteConfigService.h"

namespace services::analytics {

class FakeRemoteConfigService final : public IRemoteConfigService {
public:
    // What the next fetch activates when it completes.
    void SetFetchedValues(std::map<std::string, std::string> values) { m_fetched = std::move(values); }
    // Changes the active values directly, as if a fetch had happened.
    void SetActiveValue(const std::string& key, std::string value) { m_active[key] = std::move(value); }
    // With auto-complete on, a fetch ends with this outcome inside FetchAndActivate.
    void SetAutoComplete(bool on, FetchOutcome outcome = FetchOutcome::Completed);

    // Ends the running fetch; false when none is running.
    bool CompleteFetch(FetchOutcome outcome = FetchOutcome::Completed);
    bool IsFetching() const { return !m_waiting.empty(); }
    int FetchCount() const { return m_fetchCount; }

    void FetchAndActivate(FetchCallback onDone) override;
    void CancelFetch() override { CompleteFetch(FetchOutcome::Cancelled); }
    RemoteConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> GetKeys() const override;

private:
    std::map<std::string, std::string> m_active;
    std::map<std::string, std::string> m_fetched;
    std::vector<FetchCallback> m_waiting;
    bool m_autoComplete = false;
    FetchOutcome m_autoOutcome = FetchOutcome::Completed;
    int m_fetchCount = 0;
};

}  // namespace services::analytics
