#pragma once

#include <functional>
#include <string>

namespace Quofen {

// The ads façade as the game's screens call it (the game scene, the result
// screens, the song and album rows, the home's banner). The app installs
// the real façade behind it (Port<IAdsManager>); left empty, the port
// answers as a game without ads: no ad is ever there, a rewarded request
// reports failure at once, and no listener is ever called.
class IAdsManager {
public:
    // Placements.
    static constexpr const char* RIVER_CONTINUE = "river_continue";
    static constexpr const char* UNLOCK_THEME = "unlock_theme";
    static constexpr const char* RESULT = "result";

    using RewardCallback = std::function<void(bool success)>;
    using AdShownCallback = std::function<void()>;

    virtual ~IAdsManager() = default;

    virtual void ShowBanner() {}
    virtual void HideBanner() {}

    // Asks for a rewarded ad; `onResult` runs once, on the main thread,
    // with whether the reward was earned. `showPopupUnavailable` opens the
    // ad-unavailable popup when no ad can be shown.
    virtual void ViewRewardedVideo(const std::string& placement, RewardCallback onResult,
                                   bool showPopupUnavailable) {
        if (onResult) onResult(false);
    }
    virtual bool IsRewardedAdsLoaded() const { return false; }

    // Finished games counted for the interstitial rules.
    virtual int CountGamePlayAds() const { return 0; }
    virtual void SetCountGamePlayAds(int count) {}
    virtual bool IsEnoughTimeShowInterstitial() { return false; }
    virtual bool IsInterstitialAdsLoaded() const { return false; }
    // True when the interstitial was asked to show; its shown event comes
    // later through the listener below.
    virtual bool ShowInterstitialAds(const std::string& placement, bool force) { return false; }
    // The interstitial-shown event, on the main thread. The token removes
    // the listener; a removed listener is never called, not even by a show
    // reported just before.
    virtual int AddInterstitialShownListener(AdShownCallback callback) { return 0; }
    virtual void RemoveInterstitialShownListener(int token) {}

    // The native ad: shown with its own close button; `onClosed` runs once.
    virtual bool IsNativeAdsLoaded() const { return false; }
    virtual void ShowNativeAds(std::function<void()> onClosed, bool blackBackground) {}

    virtual bool IsRemoveAds() const { return false; }
};

} // namespace Quofen
