#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Quofen::Ads {

// The ads façade as the game scene and the result screen call it. The
// served instance is replaceable (Set); until the ads framework installs its
// own, AdsManagerStandIn answers every call.
class AdsManager {
public:
    // Placements.
    static constexpr const char* RIVER_CONTINUE = "river_continue";
    static constexpr const char* UNLOCK_THEME = "unlock_theme";
    static constexpr const char* RESULT = "result";

    using RewardCallback = std::function<void(bool success)>;
    using AdShownCallback = std::function<void()>;

    virtual ~AdsManager() = default;

    static AdsManager& Instance();
    static void Set(std::shared_ptr<AdsManager> manager);
    static void Reset();

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;

    // Asks for a rewarded ad; `onResult` runs once with whether the reward
    // was earned. `showPopupUnavailable` opens the ad-unavailable popup when
    // no ad can be shown.
    virtual void ViewRewardedVideo(const std::string& placement, RewardCallback onResult,
                                   bool showPopupUnavailable) = 0;
    virtual bool IsRewardedAdsLoaded() const = 0;

    // Finished games counted for the interstitial rules.
    virtual int CountGamePlayAds() const = 0;
    virtual void SetCountGamePlayAds(int count) = 0;
    virtual bool IsEnoughTimeShowInterstitial() const = 0;
    virtual bool IsInterstitialAdsLoaded() const = 0;
    // True when the interstitial was asked to show; its shown and closed
    // events come later through the listeners below.
    virtual bool ShowInterstitialAds(const std::string& placement, bool force) = 0;
    // The hub's interstitial-shown and interstitial-closed events. A token
    // removes the listener.
    virtual int AddInterstitialShownListener(AdShownCallback callback) = 0;
    virtual void RemoveInterstitialShownListener(int token) = 0;
    virtual int AddInterstitialClosedListener(AdShownCallback callback) = 0;
    virtual void RemoveInterstitialClosedListener(int token) = 0;

    // The native-ad controller.
    virtual bool IsNativeAdsLoaded() const = 0;
    virtual void ShowNativeAds(std::function<void()> onClosed, bool blackBackground) = 0;

    virtual bool IsRemoveAds() const = 0;

    // Start-up: whether the ads SDK has started, the app-open ad (shown
    // without waiting for its close) and the medium-rectangle view, created
    // early at the centre of the screen. Without an ads framework the SDK
    // never starts and no app-open ad is there.
    virtual bool IsInitSDKSuccess() const { return false; }
    virtual bool IsAppOpenAdsLoaded() const { return false; }
    virtual void ShowAppOpenAds() {}
    virtual void InitializeMRec(bool manualRefresh) {}
};

} // namespace Quofen::Ads
