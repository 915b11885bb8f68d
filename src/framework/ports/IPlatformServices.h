#pragma once

#include <string>
#include <vector>

namespace Quofen {

// The remaining outside facilities the game data starts or asks: the
// analytics and remote-configuration service, the song storage's backup
// addresses, the phone's country and language, haptics and the bots.
class IPlatformServices {
public:
    virtual ~IPlatformServices() = default;

    virtual void InitializeRemoteConfigService() {}
    virtual void SetupStorageUrlBackup(const std::vector<std::string>& urls) {}
    // Empty when the phone network gives none.
    virtual std::string NetworkCountryIso() const { return {}; }
    // A POSIX locale name ("cs_CZ.UTF-8"); empty for the process default.
    virtual std::string SystemLocale() const { return {}; }
    virtual bool IsNetworkReachable() const { return true; }
    virtual void LightHaptic() {}
    virtual void RecordBotGameResult() {}
    // Whether the in-game theme is free for everybody.
    virtual bool IsThemeFree(int themeID) const { return false; }
};

} // namespace Quofen
