#pragma once
// Two remote-configuration sources read as one: the keys the top source
// holds, over everything the base holds. A fetch fetches both (the base
// first) and reports the top's outcome; a base that fails leaves only the
// top's values.
#include <memory>

#include "services/analytics/IRemoteConfigService.h"

namespace services::analytics {

class LayeredRemoteConfigService final : public IRemoteConfigService {
public:
    LayeredRemoteConfigService(std::shared_ptr<IRemoteConfigService> base, std::shared_ptr<IRemoteConfigService> top);

    void FetchAndActivate(FetchCallback onDone) override;
    void CancelFetch() override;
    RemoteConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> GetKeys() const override;

private:
    bool TopHolds(const std::string& key) const;

    std::shared_ptr<IRemoteConfigService> m_base;
    std::shared_ptr<IRemoteConfigService> m_top;
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

}  // namespace services::analytics
