#pragma once

#include "gameplay/ports/AdsManager.h"

#include <map>
#include <vector>

namespace Quofen::Ads {

// Answers the ads façade's calls without an ads network. Its settings choose
// every outcome: whether a rewarded ad grants its reward, whether an
// interstitial or a native ad is there, and whether an interstitial that was
// asked for reports itself shown at once, later (ReportInterstitialShown) or
// never.
class AdsManagerStandIn final : public AdsManager {
public:
    struct Settings {
        bool rewardedGranted = true;
        bool rewardedLoaded = true;
        // Answer rewarded requests at once; otherwise they wait for
        // AnswerRewarded.
        bool rewardedAnswerAtOnce = true;
        bool interstitialTimeOk = false;
        bool interstitialLoaded = false;
        bool interstitialShows = true;
        // Report the show from inside ShowInterstitialAds; otherwise only
        // ReportInterstitialShown does.
        bool interstitialShownAtOnce = true;
        bool nativeLoaded = false;
        bool removeAds = false;
    };
    Settings settings;

    struct RewardRequest {
        std::string placement;
        bool showPopupUnavailable = false;
    };
    std::vector<RewardRequest> rewardRequests;
    std::vector<std::string> interstitialRequests;
    int bannerShows = 0;
    int bannerHides = 0;
    int nativeShows = 0;
    int unavailablePopups = 0;

    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override { return m_bannerShown; }
    void ViewRewardedVideo(const std::string& placement, RewardCallback onResult, bool showPopupUnavailable) override;
    bool IsRewardedAdsLoaded() const override { return settings.rewardedLoaded; }
    // Answers the oldest waiting rewarded request.
    void AnswerRewarded(bool granted);
    bool HasPendingRewarded() const { return !m_pendingRewards.empty(); }

    int CountGamePlayAds() const override { return m_countGamePlay; }
    void SetCountGamePlayAds(int count) override { m_countGamePlay = count; }
    bool IsEnoughTimeShowInterstitial() const override { return settings.interstitialTimeOk; }
    bool IsInterstitialAdsLoaded() const override { return settings.interstitialLoaded; }
    bool ShowInterstitialAds(const std::string& placement, bool force) override;
    int AddInterstitialShownListener(AdShownCallback callback) override;
    void RemoveInterstitialShownListener(int token) override { m_shown.erase(token); }
    int AddInterstitialClosedListener(AdShownCallback callback) override;
    void RemoveInterstitialClosedListener(int token) override { m_closed.erase(token); }
    // The hub's events of an interstitial in flight.
    void ReportInterstitialShown();
    void ReportInterstitialClosed();
    std::size_t ShownListenerCount() const { return m_shown.size(); }

    bool IsNativeAdsLoaded() const override { return settings.nativeLoaded; }
    void ShowNativeAds(std::function<void()> onClosed, bool blackBackground) override;
    // The player closes the native ad.
    void CloseNativeAds();

    bool IsRemoveAds() const override { return settings.removeAds; }

private:
    static void Notify(std::map<int, AdShownCallback>& listeners);

    bool m_bannerShown = false;
    int m_countGamePlay = 0;
    int m_nextToken = 1;
    std::map<int, AdShownCallback> m_shown;
    std::map<int, AdShownCallback> m_closed;
    std::vector<RewardCallback> m_pendingRewards;
    std::function<void()> m_nativeClosed;
};

} // namespace Quofen::Ads
