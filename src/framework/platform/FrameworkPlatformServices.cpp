/*
 * Answers the game data's platform questions by forwarding to the Firebase manager, the Java
 * utility and the platform bridge, and reads the locale from the process environment itself.
 */
#include "framework/platform/FrameworkPlatformServices.h"

#include <cstdlib>

#include "framework/config/FirebaseManager.h"
#include "framework/platform/AndroidJavaUti.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

void FrameworkPlatformServices::InitializeRemoteConfigService() { FirebaseManager::Instance()->Initialize(); }

std::string FrameworkPlatformServices::NetworkCountryIso() const {
    return AndroidJavaUti::GetNetworkCountryISO().value_or("");
}

bool FrameworkPlatformServices::IsNetworkReachable() const { return PlatformBridge::IsNetworkReachable(); }

std::string FrameworkPlatformServices::SystemLocale() const {
    // A variable that is set but empty is skipped: LC_ALL="" with LANG="cs_CZ.UTF-8" yields
    // "cs_CZ.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "C";
}

}  // namespace Quofen
