#pragma once
// Helpers that reach the phone's platform. In this build the platform is the
// desktop: the network country comes from a setting, and the helpers that
// nothing calls answer with empty values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quofen {

class AndroidJavaUti {
public:
    // The stand-in for the current activity: just the package it belongs to.
    struct Activity {
        std::string PackageName;
    };

    static const Activity& CurrentActivity();
    // The mobile network's ISO country code as the platform gives it; none
    // without one, or when the value is not two ASCII letters.
    static std::optional<std::string> GetNetworkCountryISO();
    static bool IsCountryCode(const std::string& code);

    static const std::string& CurrentPkgName();
    static int GetSDKInt();
    static std::vector<std::string> GetExternalDrives();
    static std::string SongInformation(const std::string& path);
    static int64_t DurationSong(const std::string& sourcePath);
    static std::string GetAuthor(const std::string& sourcePath);
};

}  // namespace Quofen
