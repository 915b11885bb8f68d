#pragma once
// The records both simulated ads SDKs hand to their callers: errors with
// their codes, rewards, paid values, and where an ad view sits on screen.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace services::adsim {

// How a scripted load ends.
enum class LoadOutcome { Fill, NoFill, Failure };

// The mediation SDK's error codes; their names are what callers report.
enum class ErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    InvalidConfiguration,
};
std::string_view ErrorCodeName(ErrorCode code);

struct AdError {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
};

// What the mediation SDK knows of a loaded or shown ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "BANNER", "MREC", "APPOPEN"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;  // currency units
};

struct Reward {
    std::string Label = "reward";
    int Amount = 1;
};

// A paid impression of the second SDK, in micro-units of the currency.
struct AdValue {
    std::int64_t ValueMicros = 0;
    std::string CurrencyCode = "USD";
};

// Numbered like the mediation SDK's view positions.
enum class AdViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// A view placed at a position, or at coordinates (density-independent
// units from the top-left corner).
struct AdViewConfiguration {
    AdViewPosition Position = AdViewPosition::Centered;
    float X = 0;
    float Y = 0;
    bool UseCoordinates = false;
};

// The extras of a second-SDK ad request.
struct AdRequest {
    std::map<std::string, std::string> Extras;
};

// Colours as the SDKs take them: red, green, blue, alpha from 0 to 1.
struct AdColor {
    float R = 1, G = 1, B = 1, A = 1;
};

}  // namespace services::adsim
