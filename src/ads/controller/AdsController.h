/*
 * Gives a mediation controller neutral defaults: actions do nothing, heights are 0, and load
 * queries answer false or read a protected flag that starts false. A derived class overrides the
 * operations it supports and keeps unit ids, set-up marks, load flags and extra ad components in
 * the protected members. A query it leaves alone therefore follows the flag that the derived class
 * maintains.
 */
#pragma once
// The contract of the mediation controller: every ad operation the ads
// façade calls, with empty or trivial bodies here. MAXAdsController is the
// one implementation.
#include <functional>
#include <string>

#include "ads/model/QFAdViewConfiguration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Quofen {
struct QFAdsSettings;
}

namespace Quofen::Ads {

class QFAdFormat;

class AdsController : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = "[QFAds] ";

    // The default calls neither callback, so start-up code that waits for consent needs an
    // override that does.
    virtual void InitializeConsent(std::function<void()> onConsentCompleted, std::function<void()> onConsentShowing,
                                   bool manualConsentCheck) {}
    virtual void RequestConsentInformation(std::function<void()> showingForm, std::function<void()> requestCompleted) {}
    virtual void SetupSetting(const QFAdsSettings& adsSettings, int bannerPos, bool appOpenEnable,
                              bool loadInterstitialBackup, bool useBannerAdmob) {}
    virtual void UpdateSetting(int bannerPos, bool appOpenEnable, bool useAdmobBanner) {}
    virtual void RemoveAds() {}
    virtual void HandleAdPaidEvent() {}
    // MAXAdsController overrides this and answers from its stored ad details, because either of
    // two units can be ready.
    virtual bool IsInterstitialAdsLoaded() { return m_isInterstitialLoaded; }
    virtual void ShowInterstitialAds() {}
    virtual void RequestInterstitialAds() {}
    virtual void UpdateInterstitialConfig(bool isLoadBackupID) {}
    virtual bool IsRewardedVideoLoaded() { return m_isRewardedLoaded; }
    // An override reports the outcome through one of the two callbacks; this default calls
    // neither.
    virtual void ShowRewardedVideo(std::function<void()> showSuccess, std::function<void()> showFailed) {}
    virtual void ChangeAdsSegment(const std::string& newABSegment) {}
    virtual void UpdateAppOpenSetting(bool enable) {}
    virtual void UpdateBannerOption(int bannerPos) {}
    virtual void LoadBanner() {}
    virtual bool IsBannerLoaded() { return m_isBannerLoaded; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual int GetBannerHeight() { return 0; }
    virtual void ShowAppOpen() {}
    virtual bool IsAppOpenAdsAvailable() { return false; }
    virtual void InitializeMRec(const QFAdViewConfiguration& adViewConfiguration, bool manualRefresh) {}
    virtual bool IsMRecLoaded() { return m_isMRECLoaded; }
    virtual void LoadMRec() {}
    virtual void ShowMRec() {}
    virtual void HideMRec() {}
    virtual int GetMRecHeight() { return 0; }
    virtual void LoadBannerCollapsible() {}
    virtual bool IsBannerCollapsibleLoaded() { return false; }
    virtual bool IsBannerCollapsibleShowing() { return false; }
    virtual void ShowBannerCollapsible() {}
    virtual void HideBannerCollapsible() {}
    virtual void DestroyBannerCollapsible() {}

protected:
    // Unit ids, filled by SetupSetting. MAXAdsController treats an empty interstitial, rewarded,
    // banner or rectangle id as not configured and makes no request for it.
    std::string m_interstitialAdsID;
    std::string m_rewardVideoID;
    std::string m_bannerID;
    std::string m_MRECsID;
    std::string m_appOpenID;
    std::string m_bannerCollapsibleID;
    std::string m_admobBannerID;
    bool m_isAppOpenEnable = false;
    int m_targetBannerPos = 0;  // 0 none, 1 bottom, anything else top
    // Both heights are in pixels and stay 0 until the derived class has worked them out.
    int m_bannerHeight = 0;
    int m_MRECHeight = 0;
    bool m_isUseBannerAdmob = false;
    // Settings and SDK start arrive independently; MAXAdsController begins loading only when it
    // has both.
    bool m_isSetupConfig = false;
    bool m_isInitCompleted = false;
    bool m_allowLoadInterstitialBackup = false;
    bool m_isInterstitialLoaded = false;
    bool m_isRewardedLoaded = false;
    bool m_isBannerLoaded = false;
    bool m_isMRECLoaded = false;
    // Null until the derived class creates them, so uses must check first.
    engine::Ref<QFAdFormat> m_appOpenAd;
    engine::Ref<QFAdFormat> m_bannerCollapsible;
    engine::Ref<QFAdFormat> m_admobBanner;
};

}  // namespace Quofen::Ads
