#pragma once
// What the ad events say about an ad: filled by the SDK adapters.
#include <string>

#include "ads/model/QFAdsMediation.h"

namespace Quofen::Ads {

struct QFAdInfo {
    QFAdsMediation Mediation = QFAdsMediation::Applovin;
    std::string AdID;    // the ad-unit id
    std::string Format;  // the SDK's format name, or a QFAdsConfig format name
    double Revenue = 0;
    // Set by the mediation SDK adapters only; empty elsewhere.
    std::string Placement;
};

}  // namespace Quofen::Ads
