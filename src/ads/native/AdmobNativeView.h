#pragma once
// The scene parts of the native ads as the game ships them: the native
// panel's canvas (black backdrop, the ad's image, icon, AdChoices logo,
// texts, countdown and close button) under the native-ad controller, and
// the overlay controller's canvas (countdown, close button), each on an
// object that survives scene loads, with the builds' unit ids.
namespace Quofen::Ads {

class AdmobNativeAdsController;

class AdmobNativeView {
public:
    static constexpr const char* NATIVE_UNIT_ANDROID = "native-result-android";
    static constexpr const char* NATIVE_UNIT_IOS = "native-result-ios";
    static constexpr const char* OVERLAY_UNIT_ANDROID = "native-overlay-android";
    static constexpr const char* OVERLAY_UNIT_IOS = "native-overlay-ios";
    // Above the popups, below the simulated SDK's own full-screen ads.
    static constexpr int CANVAS_ORDER = 31000;

    // Builds both once; the later calls find them.
    static AdmobNativeAdsController* Install();
};

}  // namespace Quofen::Ads
