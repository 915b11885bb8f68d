#pragma once
// The mediation controller: the consent step, both SDK starts, one preload
// of every format once both the SDK and the settings are ready, reloads
// with the common back-off, the main and backup interstitials, the rewarded
// outcome, the mediation banner and medium rectangle, and the second SDK's
// format components on its own object.
//
// SDK callbacks come from any thread. Those that change the controller's
// state run on the main thread; those that only raise hub events (displayed,
// revenue) raise them where the SDK delivers them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/controller/AdsController.h"
#include "ads/model/QFAdError.h"
#include "ads/model/QFAdImpressionData.h"
#include "ads/model/QFAdInfo.h"
#include "services/adsim/AdSimTypes.h"

namespace Quofen {

class MAXAdsController : public Ads::AdsController {
public:
    static constexpr const char* LOG_TAG = "[Ads] MAXController";
    static constexpr const char* REVENUE_CURRENCY = "USD";
    static constexpr int BANNER_HEIGHT_DP = 50;
    static constexpr int BANNER_HEIGHT_TABLET_DP = 90;
    static constexpr float MREC_HEIGHT = 250.0f;
    static constexpr services::adsim::AdColor COLOR_BANNER{1, 1, 1, 0};
    static constexpr float RELOAD_BACKUP_DELAY = 1.0f;
    static constexpr float SHOWING_CLEAR_DELAY = 0.2f;
    static constexpr float REWARD_GRACE = 0.1f;
    static constexpr float CONSENT_DELAY = 0.5f;

    // Translations of the mediation SDK's records.
    static Ads::QFAdInfo ToQFAdInfo(const services::adsim::AdInfo& info);
    static Ads::QFAdImpressionData ToImpression(const services::adsim::AdInfo& info);
    static Ads::QFAdError ToQFAdError(const std::string& unit, const services::adsim::AdError& error);
    static float GetRetryTime(int retryCount);

    // Whether the mediation SDK start has not begun (or failed), is under
    // way (false) or has succeeded (true); shared by the class.
    static std::optional<bool> InitState() { return s_isInit; }
    // Forgets the start, for a fresh process in tests.
    static void ResetInitState() { s_isInit.reset(); }

    void InitializeConsent(std::function<void()> onConsentCompleted, std::function<void()> onConsentShowing,
                           bool manualConsentCheck) override;
    void SetupSetting(const QFAdsSettings& adsSettings, int bannerPos, bool appOpenEnable,
                      bool loadInterstitialBackup, bool useBannerAdmob) override;
    void UpdateSetting(int bannerPos, bool appOpenEnable, bool useAdmobBanner) override;

    bool IsInterstitialAdsLoaded() override;
    void ShowInterstitialAds() override;
    void RequestInterstitialAds() override;
    void UpdateInterstitialConfig(bool isLoadBackupID) override;
    bool IsRewardedVideoLoaded() override { return m_isRewardedLoaded; }
    void ShowRewardedVideo(std::function<void()> showSuccess, std::function<void()> showFailed) override;

    void UpdateBannerOption(int bannerPos) override;
    void LoadBanner() override;
    bool IsBannerLoaded() override { return m_isBannerLoaded; }
    void ShowBanner() override;
    void HideBanner() override;
    int GetBannerHeight() override;

    void ShowAppOpen() override;
    bool IsAppOpenAdsAvailable() override;

    void InitializeMRec(const Ads::QFAdViewConfiguration& adViewConfiguration, bool manualRefresh) override;
    void LoadMRec() override;
    void ShowMRec() override;
    void HideMRec() override;
    int GetMRecHeight() override { return m_MRECHeight; }

    void LoadBannerCollapsible() override;
    bool IsBannerCollapsibleLoaded() override;
    bool IsBannerCollapsibleShowing() override;
    void ShowBannerCollapsible() override;
    void HideBannerCollapsible() override;
    void DestroyBannerCollapsible() override;

    // Read-only helpers without a caller in the game.
    bool CanRequestAds() const;
    bool IsUseBannerAdmob() const;

    // State for the façade's checks and tests.
    bool IsAppOpenMAX() const { return m_isAppOpenMAX; }
    bool IsAdmobInitSuccess() const { return m_isAdmobInitSuccess; }
    bool IsInitCompleted() const { return m_isInitCompleted; }
    int CountRetryInterstitial() const { return m_countRetryInterstitial; }
    int CountRetryInterstitialBackup() const { return m_countRetryInterstitialBackup; }
    int CountRetryRewarded() const { return m_countRetryRewarded; }
    int CountRetryBanner() const { return m_countRetryBanner; }
    int CountRetryInit() const { return m_countRetryInit; }
    int CurrentBannerPos() const { return m_currentBannerPos; }
    bool HasInterstitialInfo() const { return m_interstitialInfor.has_value(); }
    bool HasInterstitialBackupInfo() const { return m_interstitialBackupInfor.has_value(); }
    Ads::QFAdFormat* AppOpenAd() const { return m_appOpenAd.Get(); }
    Ads::QFAdFormat* AdmobBanner() const { return m_admobBanner.Get(); }
    Ads::QFAdFormat* BannerCollapsible() const { return m_bannerCollapsible.Get(); }

    void OnDestroy() override;

private:
    void SetupSDK();
    void DetectAppOpenAds();
    void InitializeMAX();
    void OnSdkInitialized(bool success);
    void OnAdmobInitialized();
    void CheckRequestAds();
    void CheckRequestAdsAdmob();
    void PreloadAllAds();
    void RequestInterstitialBackup();
    std::string BackupID() const;
    void LoadRewardedAd();
    void ReportRewarded(bool success);
    void CreateMRec(Ads::QFAdViewConfiguration configuration, bool manualRefresh);
    void ComputeBannerHeight();
    void DestroyMediationBanner();

    void SubscribeInterstitial();
    void SubscribeRewarded();
    void SubscribeBanner();
    void SubscribeMRec();
    // Posts `action` to the main thread, dropped if this controller is gone.
    void OnMain(std::function<void()> action);

    engine::Routine After(float seconds, std::function<void()> action);
    engine::Routine AfterRealtime(float seconds, std::function<void()> action);
    engine::Routine RewardCloseCheck(unsigned showId);
    engine::Routine ConsentWait();

    static inline std::optional<bool> s_isInit;

    bool m_isAppOpenMAX = false;
    bool m_isAdmobInitSuccess = false;
    bool m_wasCalculateBannerHeight = false;
    std::vector<std::function<void()>> OnInitCompleted;
    bool m_preloaded = false;
    bool m_admobComponentsReady = false;

    bool m_isLoadingInterstitial = false;
    int m_countRetryInterstitial = 0;
    std::optional<services::adsim::AdInfo> m_interstitialInfor;
    bool m_isLoadingInterstitialBackup = false;
    int m_countRetryInterstitialBackup = 0;
    std::optional<services::adsim::AdInfo> m_interstitialBackupInfor;

    std::function<void()> m_showRewardVideoSuccess;
    std::function<void()> m_showRewardVideoFailed;
    bool m_isLoadingRewarded = false;
    int m_countRetryRewarded = 0;
    bool m_isCompletedCloseRewardVideo = false;
    bool m_isCompletedReward = false;
    // One outcome per show: set when a show starts, cleared when reported.
    bool m_rewardOutcomePending = false;
    unsigned m_rewardShowId = 0;

    int m_currentBannerPos = -1;
    bool m_allowBannerShow = false;
    bool m_isBannerFailedLoad = false;
    int m_countRetryBanner = 0;
    int m_countRetryMREC = 0;
    int m_countRetryInit = 0;

    std::function<void()> m_consentFormShowing;
    std::function<void()> m_requestConsentCompleted;

    std::vector<int> m_listeners;
    bool m_subscribedMRec = false;
};

}  // namespace Quofen
