/*
 * Answers platform queries from the PlatformBridge settings where a setting exists, and with fixed
 * zero or empty values elsewhere. The country passes through IsCountryCode before it is handed
 * out.
 */
#include "framework/platform/AndroidJavaUti.h"

#include <cctype>

#include "framework/core/QFLog.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

const AndroidJavaUti::Activity& AndroidJavaUti::CurrentActivity() {
    // Filled on the first call and kept, so a PackageId changed later is not picked up here or in
    // CurrentPkgName.
    static const Activity activity{PlatformBridge::Settings().PackageId};
    return activity;
}

bool AndroidJavaUti::IsCountryCode(const std::string& code) {
    if (code.size() != 2) return false;
    for (char c : code) {
        const auto u = static_cast<unsigned char>(c);
        // Some locales count high bytes as letters, so these are ruled out first: "us" and "US"
        // pass, "U1" does not.
        if (u >= 0x80 || !std::isalpha(u)) return false;
    }
    return true;
}

std::optional<std::string> AndroidJavaUti::GetNetworkCountryISO() {
    const std::string& code = PlatformBridge::Settings().NetworkCountryIso;
    // An unset country is normal and stays silent; only a malformed one is logged.
    if (code.empty()) return std::nullopt;
    if (!IsCountryCode(code)) {
        QFLog::LogWarning("The network country setting is not a two-letter code; ignored");
        return std::nullopt;
    }
    return code;
}

const std::string& AndroidJavaUti::CurrentPkgName() { return CurrentActivity().PackageName; }
int AndroidJavaUti::GetSDKInt() { return 0; }
std::vector<std::string> AndroidJavaUti::GetExternalDrives() { return {}; }
std::string AndroidJavaUti::SongInformation(const std::string&) { return {}; }
int64_t AndroidJavaUti::DurationSong(const std::string&) { return 0; }
std::string AndroidJavaUti::GetAuthor(const std::string&) { return {}; }

}  // namespace Quofen
