/*
 * Turns an error code into its enumerator's name as a view of a string literal, which stays valid
 * for the whole run and needs no freeing.
 */
#include "services/adsim/AdSimTypes.h"

namespace services::adsim {

std::string_view ErrorCodeName(ErrorCode code) {
    switch (code) {
    case ErrorCode::NoFill: return "NoFill";
    case ErrorCode::AdLoadFailed: return "AdLoadFailed";
    case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
    case ErrorCode::NetworkError: return "NetworkError";
    case ErrorCode::NetworkTimeout: return "NetworkTimeout";
    case ErrorCode::NoNetwork: return "NoNetwork";
    case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    case ErrorCode::InvalidConfiguration: return "InvalidConfiguration";
    // Shares the final return with values outside the enum, so the result is never empty.
    case ErrorCode::Unspecified: break;
    }
    return "Unspecified";
}

}  // namespace services::adsim
