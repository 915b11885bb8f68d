#pragma once
// The game data's platform port answered by the framework: starting the
// remote configuration, the network country and reachability.
#include "framework/ports/IPlatformServices.h"

namespace Quofen {

class FrameworkPlatformServices : public IPlatformServices {
public:
    void InitializeRemoteConfigService() override;
    std::string NetworkCountryIso() const override;
    bool IsNetworkReachable() const override;
};

}  // namespace Quofen
