/*
 * Chains two configuration sources: the top fetch starts from the base's completion callback, and
 * lookups ask the top before the base. With a=1 on top and a=2, b=3 in the base, a reads 1 and b
 * reads 3.
 */
#include "services/analytics/LayeredRemoteConfigService.h"

#include <algorithm>
#include <set>

namespace services::analytics {

LayeredRemoteConfigService::LayeredRemoteConfigService(std::shared_ptr<IRemoteConfigService> base,
                                                       std::shared_ptr<IRemoteConfigService> top)
    : m_base(std::move(base)), m_top(std::move(top)) {}

void LayeredRemoteConfigService::FetchAndActivate(FetchCallback onDone) {
    // Expires with this object, so a late answer from either source neither touches it nor reaches
    // the caller.
    std::weak_ptr<char> life = m_life;
    // The base's outcome is ignored, so its failure does not stop the top fetch.
    m_base->FetchAndActivate([this, life, onDone = std::move(onDone)](FetchOutcome) mutable {
        if (life.expired()) return;
        m_top->FetchAndActivate([life, onDone = std::move(onDone)](FetchOutcome outcome) {
            if (!life.expired() && onDone) onDone(outcome);
        });
    });
}

void LayeredRemoteConfigService::CancelFetch() {
    m_base->CancelFetch();
    m_top->CancelFetch();
}

bool LayeredRemoteConfigService::TopHolds(const std::string& key) const {
    const auto keys = m_top->GetKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

RemoteConfigValue LayeredRemoteConfigService::GetValue(const std::string& key) const {
    // Presence of the key decides, not its value.
    return TopHolds(key) ? m_top->GetValue(key) : m_base->GetValue(key);
}

std::vector<std::string> LayeredRemoteConfigService::GetKeys() const {
    // The set merges keys held by both sources and returns them sorted.
    std::set<std::string> keys;
    for (auto& key : m_base->GetKeys()) keys.insert(key);
    for (auto& key : m_top->GetKeys()) keys.insert(key);
    return {keys.begin(), keys.end()};
}

}  // namespace services::analytics
