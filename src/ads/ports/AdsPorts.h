#pragma once
// The ads façade behind the seams the lower layers call: the game's screens
// (IAdsManager), the game data (IAdsService), the loading overlays
// (IInterstitialEvents), the start-up (IGameInitializerHooks) and the
// banner layout (UISeams). Each answer asks the façade of the process,
// which is made on first use.
#include <map>
#include <memory>

#include "ads/events/QFAdEvent.h"
#include "framework/config/IGameInitializerHooks.h"
#include "framework/ports/IAdsService.h"
#include "framework/ui/loading/IInterstitialEvents.h"
#include "gameplay/ports/IAdsManager.h"

namespace Quofen::Ads {

class GameAdsPort final : public IAdsManager {
public:
    ~GameAdsPort() override;

    void ShowBanner() override;
    void HideBanner() override;
    // The façade's separate success and failure become one answer here.
    void ViewRewardedVideo(const std::string& placement, RewardCallback onResult, bool showPopupUnavailable) override;
    bool IsRewardedAdsLoaded() const override;
    int CountGamePlayAds() const override;
    void SetCountGamePlayAds(int count) override;
    bool IsEnoughTimeShowInterstitial() override;
    bool IsInterstitialAdsLoaded() const override;
    bool ShowInterstitialAds(const std::string& placement, bool force) override;
    int AddInterstitialShownListener(AdShownCallback callback) override;
    void RemoveInterstitialShownListener(int token) override;
    bool IsNativeAdsLoaded() const override;
    void ShowNativeAds(std::function<void()> onClosed, bool blackBackground) override;
    bool IsRemoveAds() const override;

private:
    struct Listener {
        QFAdSubscription Subscription = 0;
        // Cleared on removal, so a show already on its way to the main
        // thread finds nobody.
        std::shared_ptr<bool> Alive;
    };
    std::map<int, Listener> m_listeners;
    int m_nextToken = 1;
};

class AdsServicePort final : public IAdsService {
public:
    ~AdsServicePort() override;
    void InitConsent(bool force) override;
    // The remote keys read into their typed record.
    void SetupConfig(const RemoteConfigView& config) override;
    void SubscribeAdShown(std::function<void()> onShown) override;

private:
    std::vector<std::function<void()>> m_unsubscribe;
};

// Posts the hub's interstitial-closed event on the main thread for as long
// as it lives.
class InterstitialEventsPort final : public IInterstitialEvents,
                                     public std::enable_shared_from_this<InterstitialEventsPort> {
public:
    static std::shared_ptr<InterstitialEventsPort> Create();
    ~InterstitialEventsPort() override;

private:
    InterstitialEventsPort() = default;
    QFAdSubscription m_subscription = 0;
};

class StartUpAdsHooks final : public IGameInitializerHooks {
public:
    bool IsAdsSdkStarted() const override;
    bool IsConsentComplete() const override;
    bool IsAppOpenLoaded() const override;
    void ShowAppOpen() override;
    void CreateMRec() override;
};

class AdsPorts {
public:
    struct Options {
        // Full-screen ads close by themselves when their countdown ends:
        // offscreen runs, where nobody presses close.
        bool AutoCloseFullScreen = false;
    };
    // Installs every seam above, and the simulated SDKs with the options.
    static void Install(Options options);
};

}  // namespace Quofen::Ads
