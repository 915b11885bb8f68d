#pragma once
// What the game asks of the phone around it, in this desktop build: the
// installed version and package id, network reachability (--offline), the
// network country (a setting), opening store and web addresses, and the
// links that open the game (--deeplink, or injected by tests).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/json/JsonRecord.h"

namespace Quofen {

struct PlatformSettings {
    std::string AppVersion = "1.0.0";
    std::string PackageId = "com.quofen.tessiro";
    // What the telephony service would report; empty for a device without one.
    std::string NetworkCountryIso;
};

TESSIRO_RECORD(PlatformSettings, AppVersion, PackageId, NetworkCountryIso)

class PlatformBridge {
public:
    static constexpr const char* SETTINGS_RESOURCE = "Settings/Platform";
    static constexpr const char* STORE_PREFIX = "market://details?id=";

    // Read from the settings resource on first use.
    static const PlatformSettings& Settings();
    static void SetSettings(PlatformSettings settings);

    static bool IsNetworkReachable();
    static void SetNetworkReachable(bool reachable);

    // Only store pages ("market://details?id=" and a package id) and https
    // addresses are ever opened; anything else is refused with a warning.
    static bool IsOpenableUrl(std::string_view url);
    static bool IsStoreLink(std::string_view url);
    static bool OpenURL(const std::string& url);
    // Replaces how an accepted address is opened (tests record instead).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static const std::vector<std::string>& OpenedUrls();

    // The link the process was started with, if any.
    static const std::optional<std::string>& LaunchDeepLink();
    static void SetLaunchDeepLink(std::optional<std::string> url);
    // Links that arrive while the game runs.
    static engine::Signal<const std::string&>& DeepLinkActivated();
    static void DeliverDeepLink(const std::string& url);

    // Back to a fresh process's state (tests).
    static void Reset();
};

}  // namespace Quofen
