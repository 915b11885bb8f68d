#pragma once

#include "gameplay/ports/AdsManager.h"

#include <map>
#include <vector>

namespace Quofen {
class RemoteConfigView;
}

namespace Quofen::Ads {

// Answers the ads façade's calls without an ads network. Its settings choose
// every outcome: whether a rewarded ad grants its reward, whether an
// interstitial or a native ad is there, and whether an interstitial that was
// asked for reports itself shown at once, later (ReportInterstitialShown) or
// never. In the shipped game it also takes the consent and configuration
// calls, and paces interstitials by the remote configuration's times.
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
        // Report the close right after the show (nothing stays on screen).
        bool interstitialClosedAtOnce = false;
        // Decide IsEnoughTimeShowInterstitial by the configured times: the
        // first interstitial of the run InterstitialFirstTimeShow seconds
        // after start-up, later ones InterstitialTimeShow seconds after the
        // last close. Otherwise interstitialTimeOk answers.
        bool remoteTiming = false;
        bool nativeLoaded = false;
        bool removeAds = false;
        // An app-open ad is there at start-up.
        bool appOpenLoaded = false;
        // The SDK reports its start once consent is completed.
        bool sdkStarts = true;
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
    int consentRequests = 0;
    int configUpdates = 0;
    int appOpenShows = 0;
    int mrecCreations = 0;

    // The consent step completes at once; the configuration sets the pace.
    void InitConsent(bool manualConsentCheck);
    void SetupConfig(const RemoteConfigView& config);
    bool IsConsentCompleted() const { return m_consentCompleted; }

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
    bool IsEnoughTimeShowInterstitial() const override;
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
    // The hub's rewarded-shown event: a rewarded ad that was there is shown
    // before its outcome is reported.
    int AddRewardedShownListener(AdShownCallback callback);
    void RemoveRewardedShownListener(int token) { m_rewardedShown.erase(token); }

    bool IsNativeAdsLoaded() const override { return settings.nativeLoaded; }
    void ShowNativeAds(std::function<void()> onClosed, bool blackBackground) override;
    // The player closes the native ad.
    void CloseNativeAds();

    bool IsRemoveAds() const override { return settings.removeAds; }

    // The SDK counts as started once consent is completed.
    bool IsInitSDKSuccess() const override { return settings.sdkStarts && m_consentCompleted; }
    bool IsAppOpenAdsLoaded() const override { return settings.appOpenLoaded; }
    void ShowAppOpenAds() override { ++appOpenShows; }
    void InitializeMRec(bool) override { ++mrecCreations; }

private:
    static void Notify(std::map<int, AdShownCallback>& listeners);

    bool m_bannerShown = false;
    int m_countGamePlay = 0;
    int m_nextToken = 1;
    std::map<int, AdShownCallback> m_shown;
    std::map<int, AdShownCallback> m_closed;
    std::map<int, AdShownCallback> m_rewardedShown;
    bool m_consentCompleted = false;
    float m_firstTimeShow = 30;
    float m_timeShow = 30;
    bool m_wasShown = false;
    float m_lastClosedAt = 0;
    std::vector<RewardCallback> m_pendingRewards;
    std::function<void()> m_nativeClosed;
};

} // namespace Quofen::Ads
