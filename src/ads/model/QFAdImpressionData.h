#pragma once
// One paid impression. A value record: every holder has its own copy.
#include <string>

#include "ads/model/QFAdsMediation.h"

namespace Quofen::Ads {

struct QFAdImpressionData {
    QFAdsMediation Mediation = QFAdsMediation::Applovin;
    double Revenue = 0;  // in Currency units
    std::string NetworkName;
    std::string UnitName;  // the ad-unit id
    std::string Format;
    std::string Currency;
    std::string Placement;

    // "[AdInfo Mediation <name>, ID: <unit>, networkName: <network>,
    // placement: <placement>, revenue: <revenue>]"
    std::string ToString() const;
};

// A double as the default decimal text of the analytics and log lines: the
// shortest digits that read back to the same value, in plain notation for
// decimal exponents from -4 to 14 and as "1.5E-07" / "1E+15" outside.
std::string DefaultDecimalText(double value);

}  // namespace Quofen::Ads
