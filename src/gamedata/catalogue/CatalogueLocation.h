#pragma once

#include "gamedata/catalogue/LocalizeSupport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quofen {

// Picks the catalogue file suffix for the player's location. The suffix ends
// up in a stored file name and a download address, and its parts come from
// the remote configuration and the device, so only plain names are taken.
class CatalogueLocation {
public:
    static constexpr size_t MAX_SUFFIX_LENGTH = 32;

    struct Input {
        int32_t SongIndex = 0;
        std::string CountryCode;
        bool SongUseCountry = true;
        bool SongUseRegion = true;
        const LocalizeSupport* Support = nullptr;
    };

    struct Choice {
        // "" or "_" + index, country code or region id.
        std::string Suffix;
        // The value of the location event; nothing when the catalogue index
        // decided, as no location was looked at.
        std::optional<std::string> DetectedId;
    };

    static Choice Choose(const Input& input);

    // 1 to 32 ASCII letters, digits, '_' or '-'.
    static bool IsSafeSuffix(std::string_view part);
};

} // namespace Quofen
