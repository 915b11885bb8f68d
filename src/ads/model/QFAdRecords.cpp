/*
 * Turns the ad records into text for logs and analytics, and a view configuration into the SDK's
 * own type. The impression text is built from the mediation name and DefaultDecimalText, which
 * takes the shortest scientific digits and lays them out again by exponent.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ads/model/QFAdError.h"
#include "ads/model/QFAdImpressionData.h"
#include "ads/model/QFAdViewConfiguration.h"
#include "ads/model/QFAdsMediation.h"

namespace Quofen::Ads {

std::string_view QFAdsMediationName(QFAdsMediation mediation) {
    switch (mediation) {
    case QFAdsMediation::Applovin: return "Applovin";
    case QFAdsMediation::Admob: return "Admob";
    case QFAdsMediation::LevelPlay: return "LevelPlay";
    }
    // Reached only by a value outside the enumerators, which yields an empty name.
    return "";
}

std::string QFAdError::ToString() const { return "ID: " + AdID + "\n Error by: " + Message; }

std::string DefaultDecimalText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, end);  // "-1.2345e-07": the shortest round-trip digits
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    const std::size_t e = sci.find('e');
    // atoi reads the signed exponent after the e, so e-07 gives -7.
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits = sci.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // drop the point
    if (exponent < -4 || exponent >= 15) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        // One-digit exponents are padded to two: digits 15 with exponent -7 give 1.5E-07, while
        // exponent 100 stays E+100.
        return sign + mantissa + (exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") +
               std::to_string(magnitude);
    }
    std::string out;
    if (exponent < 0) {
        // Digits 12 with exponent -4 get three zeros after the point: 0.00012.
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
        // No fraction is left, so zeros fill up to the units place: digits 12 with exponent 3 give
        // 1200.
        out = digits + std::string(static_cast<std::size_t>(exponent + 1 - static_cast<int>(digits.size())), '0');
    } else {
        // The point goes after exponent + 1 digits: 12345 with exponent 2 gives 123.45.
        out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return sign + out;
}

std::string QFAdImpressionData::ToString() const {
    return "[AdInfo Mediation " + std::string(QFAdsMediationName(Mediation)) + ", ID: " + UnitName +
           ", networkName: " + NetworkName + ", placement: " + Placement + ", revenue: " + DefaultDecimalText(Revenue) +
           "]";
}

services::adsim::AdViewConfiguration QFAdViewConfiguration::ToMaxAdViewConfiguration() const {
    services::adsim::AdViewConfiguration out;
    // Coordinates and a named position exclude each other; the unused fields keep the defaults of
    // the SDK type.
    if (UseCoordinates) {
        out.UseCoordinates = true;
        out.X = XCoordinate;
        out.Y = YCoordinate;
    } else {
        out.Position = static_cast<services::adsim::AdViewPosition>(Position);
    }
    return out;
}

}  // namespace Quofen::Ads
