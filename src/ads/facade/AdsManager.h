#pragma once
// The one component the rest of the game talks to about ads: consent and
// SDK start-up, the interstitial show rules, the rewarded flow with its wait
// and its popup for a missing ad, the banner / medium-rectangle / collapsible
// banner / app-open pass-throughs, and the hub's events turned into
// analytics and attribution reports. Persistent; lives for the process.
#include <functional>
#include <string>

#include "ads/events/QFAdsEvent.h"
#include "ads/model/QFAdViewConfiguration.h"
#include "engine/core/Routine.h"
#include "framework/config/RemoteConfigDataModel.h"
#include "framework/core/SingletonMono.h"

namespace Quofen {

namespace Ads {
class AdsController;
}

class AdsManager : public SingletonMono<AdsManager> {
public:
    static constexpr const char* TYPE_NAME = "AdsManager";
    static constexpr const char* LOG_TAG = "[AdsManager] ";
    static constexpr const char* PATH_MREC_FULLSCREEN = "Ads/Ads_MRec_FullScreen";
    static constexpr float STEP_TIME_WAIT = 0.2f;

    // Placements.
    static constexpr const char* RESULT = "result";
    static constexpr const char* ONLINE = "online";
    static constexpr const char* UNLOCK_SONG = "unlock_song";
    static constexpr const char* RIVER_CONTINUE = "river_continue";
    static constexpr const char* UNLOCK_THEME = "unlock_theme";
    static constexpr const char* UNLOCK_AVATAR = "unlock_avatar";
    static constexpr const char* UNLOCK_FRAME = "unlock_frame";
    static constexpr const char* MEWBITE_CONTINUE = "mewbite_continue";
    static constexpr const char* EVENT_SUMMER = "event_summer";
    static constexpr const char* UNLOCK_SONG_ALBUM = "unlock_song_album";
    static constexpr const char* GET_MORE_CANDY = "get_more_candy";
    static constexpr const char* DOUBLE_CANDY_CLAIMED = "double_candy_claimed";
    static constexpr const char* REWARDED = "rewarded";
    static constexpr const char* INTER_DEFAULT = "default";

    // The mediation controller; null until first needed.
    static Ads::AdsController* CurrentAdsController;

    bool IsAppOpenAdsLoaded = false;
    bool IsInitSDKSuccess = false;
    bool IsConsentCompleted = false;
    bool IsConsentShowing = false;
    // Games finished since the last interstitial.
    int CountGamePlayAds = 0;

    void OnEnable() override;
    void OnDisable() override;
    ~AdsManager() override;

    // ---- start-up ----
    void InitConsent(bool manualConsentCheck);
    // Null: the configuration's defaults.
    void SetupConfig(const RemoteConfigDataModel* remoteConfigData);
    bool Initialize(const RemoteConfigDataModel& remoteConfigData);
    void DetectAdsMediation();

    // ---- rights and device ----
    bool IsAdsAvailable() const;
    static bool IsNetworkNotAvailable();

    // ---- interstitials ----
    bool IsInterstitialAdsLoaded() const;
    virtual bool IsEnoughTimeShowInterstitial();
    virtual bool ShowInterstitialAds(bool forceShowAds, const std::string& placement);
    bool InterstitialForceShow(std::function<void()> onClose, const std::string& placement, bool useBreakAdsScreen,
                               float timeDelayShow, float timeCountdownShow, bool isDisplayCountdown);

    // ---- rewarded ----
    bool HasVideoRewawrded() const;
    // Returns at once; later exactly one of the two callbacks (either may be
    // null) runs on the main thread, after the loading overlays closed.
    void ViewRewardedVideo(std::function<void()> viewAdsSuccess, std::function<void()> viewAdsFailure,
                           const std::string& placement, bool showAdsNotAvailable);

    // ---- pass-throughs ----
    bool IsBannerAvailable() const;
    int GetBannerHeight() const;
    void ShowBanner();
    void HideBanner();
    void InitializeMRec(const Ads::QFAdViewConfiguration& adViewConfiguration, bool manualRefresh);
    bool IsMRecLoaded() const;
    int GetMRecHeight() const;
    void ShowMRec();
    void HideMRec();
    void ManualRefreshMRec();
    // The full-screen page around the medium rectangle; `onAdsClose` runs
    // when its close button is pressed.
    void ShowMRecFullScreen(std::function<void()> onAdsClose);
    bool IsBannerCollapsibleAvailable() const;
    bool IsBannerCollapsibleShowing() const;
    void ShowBannerCollapsible();
    void HideBannerCollapsible();
    void DestroyBannerCollapsible();
    void LoadBannerCollapsible();
    void ShowAppOpenAds();

    // The popup text for a request that ended without an ad.
    static std::string NoAdsPopupTitle();
    static std::string NoAdsPopupMessage();

    // The configuration in force.
    const RemoteConfigDataModel& RemoteData() const { return m_remoteData; }

private:
    using Action = std::function<void()>;

    static bool SkipAds();
    static float Now();
    Ads::AdsController* Controller() const;
    bool CooldownsPassed() const;
    void ShowInterstitialNow();
    engine::Routine ShowInterstitialAfter(double seconds);
    void NoAdsToShow(const Action& showAdsSuccess, const Action& showAdsFailed, bool showAdsNotAvailable);
    engine::Routine WaitToShowRewarded(Action success, Action failure, bool showAdsNotAvailable);
    void ShowRewardedNow(const Action& success, const Action& failure);
    void OnAdsStatusChange();
    void SubscribeHub();
    void UnsubscribeHub();
    template <class E, class F>
    void Listen(E& event, F callback);

    bool m_isInit = false;
    float m_countTimeInterstitialAds = 0;
    float m_countTimeRewardedAds = 0;
    bool m_wasShowAsdFirstTime = false;
    RemoteConfigDataModel m_remoteData;
    bool m_isWaitingAdsRewardedShow = false;
    bool m_isRewardedLoadFailed = false;
    std::string m_rewardedPlacement;
    std::string m_interstitialPlacement;
    bool m_statusListening = false;
    std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace Quofen
