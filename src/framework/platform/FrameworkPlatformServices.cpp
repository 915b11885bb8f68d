#include "framework/platform/FrameworkPlatformServices.h"

#include "framework/config/FirebaseManager.h"
#include "framework/platform/AndroidJavaUti.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

void FrameworkPlatformServices::InitializeRemoteConfigService() { FirebaseManager::Instance()->Initialize(); }

std::string FrameworkPlatformServices::NetworkCountryIso() const {
    return AndroidJavaUti::GetNetworkCountryISO().value_or("");
}

bool FrameworkPlatformServices::IsNetworkReachable() const { return PlatformBridge::IsNetworkReachable(); }

}  // namespace Quofen
