#pragma once
// The game data's platform port answered by the framework on a desktop:
// starting the remote configuration, the network country and reachability,
// the language of the process locale, and haptics.
#include "framework/ports/IPlatformServices.h"

namespace Quofen {

class FrameworkPlatformServices : public IPlatformServices {
public:
    void InitializeRemoteConfigService() override;
    std::string NetworkCountryIso() const override;
    bool IsNetworkReachable() const override;
    // The locale the process was started under (LC_ALL, then LC_MESSAGES,
    // then LANG, as POSIX orders them); "C" when none is set.
    std::string SystemLocale() const override;
    // A desktop has no vibration motor: the pulse is only counted.
    void LightHaptic() override { ++m_haptics; }
    int HapticCount() const { return m_haptics; }

private:
    int m_haptics = 0;
};

}  // namespace Quofen
