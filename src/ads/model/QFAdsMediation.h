#pragma once
// Which ads SDK served an ad. The value names are the "ad_platform" text of
// the analytics impression report.
#include <cstdint>
#include <string_view>

namespace Quofen::Ads {

enum class QFAdsMediation : int32_t {
    Applovin = 0,   // the mediation ads SDK
    Admob = 1,      // the second ads SDK
    LevelPlay = 2,  // declared; nothing produces it
};

std::string_view QFAdsMediationName(QFAdsMediation mediation);

}  // namespace Quofen::Ads
