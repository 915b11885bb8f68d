#pragma once
// Format, currency and network names shared by the ad components.
namespace Quofen::Ads {

struct QFAdsConfig {
    static constexpr const char* CURRENCY_USD = "USD";
    static constexpr const char* AD_FORMAT_BANNER = "BANNER";
    static constexpr const char* AD_FORMAT_INTERSTITIAL = "INTER";
    static constexpr const char* AD_FORMAT_REWARDED = "REWARDED";
    static constexpr const char* AD_FORMAT_APPOPEN = "APP_OPEN";
    static constexpr const char* AD_FORMAT_MREC = "MREC";
    static constexpr const char* AD_FORMAT_BANNER_COLLAPSIBLE = "BANNER_COLLAPSIBLE";
    // The network name of every impression of the second ads SDK's banner,
    // collapsible banner and app-open components.
    static constexpr const char* AD_NETWORK_GOOGLE = "Google AdMob";
};

}  // namespace Quofen::Ads
