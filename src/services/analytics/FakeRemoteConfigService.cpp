/*
 * Plays a remote-configuration source from two maps: fetched values become readable only when a
 * fetch ends as Completed. Callers wait in a list until the test, a cancel or auto-complete ends
 * the fetch.
 */
#include "services/analytics/FakeRemoteConfigService.h"

namespace services::analytics {

void FakeRemoteConfigService::SetAutoComplete(bool on, FetchOutcome outcome) {
    m_autoComplete = on;
    m_autoOutcome = outcome;
}

void FakeRemoteConfigService::FetchAndActivate(FetchCallback onDone) {
    ++m_fetchCount;
    m_waiting.push_back(std::move(onDone));
    if (m_autoComplete) CompleteFetch(m_autoOutcome);
}

bool FakeRemoteConfigService::CompleteFetch(FetchOutcome outcome) {
    if (m_waiting.empty()) return false;
    // Copies the whole map, so active keys missing from the fetched set disappear, including those
    // set directly.
    if (outcome == FetchOutcome::Completed) m_active = m_fetched;
    std::vector<FetchCallback> waiting;
    // Swapped out first, so a callback can start another fetch.
    waiting.swap(m_waiting);
    for (auto& cb : waiting)
        if (cb) cb(outcome);
    return true;
}

RemoteConfigValue FakeRemoteConfigService::GetValue(const std::string& key) const {
    auto it = m_active.find(key);
    return it == m_active.end() ? RemoteConfigValue() : RemoteConfigValue(it->second);
}

std::vector<std::string> FakeRemoteConfigService::GetKeys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m_active) keys.push_back(k);
    return keys;
}

}  // namespace services::analytics
