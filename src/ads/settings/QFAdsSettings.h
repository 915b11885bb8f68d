#pragma once
// The per-build ads configuration: the ad-unit ids of both ads SDKs per
// platform and the mediation SDK key, read from the settings resource
// "Settings/Ads" (assets/Settings/Ads.json). The mediation controller
// copies the ids it needs at its set-up.
//
// A missing or malformed file is logged and read as settings with every id
// and the key empty: no ad unit is ever loaded, while the SDK start still
// runs, reports ready and lets start-up end.
//
// The SDK key is a secret: it lives in the settings file only and is never
// logged.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace Quofen {

struct QFAdsSettings {
    static constexpr const char* SETTINGS_RESOURCE = "Settings/Ads";
    static constexpr const char* LOG_TAG = "[QFAdsSettings] ";

    bool IsTestID = true;
    std::string PublisherID;
    std::string ApplovinSDKKey;

    // Test units of the second SDK's simulated network.
    static constexpr const char* TestAppID = "adsim-test-app";
    static constexpr const char* TestInterstitialID = "adsim-test-interstitial";
    static constexpr const char* TestRewardedID = "adsim-test-rewarded";
    static constexpr const char* TestBannerID = "adsim-test-banner";
    static constexpr const char* TestAppOpenID = "adsim-test-app-open";

    std::string AndroidAppID;
    std::string AndroidInterstitialID;
    std::string AndroidRewardedID;
    std::string AndroidBannerID;
    std::string AndroidAppOpenID;
    std::string AM_AndroidBannerCollapsibleID;

    std::string IOSAppID;
    std::string IOSInterstitialID;
    std::string IOSRewardedID;
    std::string IOSBannerID;
    std::string IOSAppOpenID;
    std::string AM_IOSBannerCollapsibleID;

    std::string IronsourceAppID;
    std::string IronsourceAdmobAppID;

    std::string MAX_AdInterstitialID;
    std::string MAX_AdRewardedID;
    std::string MAX_AdBannerID;
    std::string MAX_AdInterstitialBackupID;  // empty: no backup interstitial
    std::string MAX_AppOpenID;               // non-empty: app-open runs on the mediation SDK
    std::string MAX_MRECsID;

    std::string MAX_IOSInterstitialID;
    std::string MAX_IOSRewardedID;
    std::string MAX_IOSBannerID;
    std::string MAX_IOSInterstitialBackupID;
    std::string MAX_IOSAppOpenID;
    std::string MAX_IOSMRECsID;

    std::vector<std::string> TestDeviceIDs;

    // iOS ad-network identifiers; nothing in this build reads them, and no
    // list ships with it.
    static const std::vector<std::string>& AdsNetworkID();

    const std::string& AppID() const { return IronsourceAppID; }
    const std::string& InterstitialID() const { return MAX_AdInterstitialID; }
    const std::string& InterstitialBackupID() const { return MAX_AdInterstitialBackupID; }
    const std::string& RewardedID() const { return MAX_AdRewardedID; }
    const std::string& BannerID() const { return MAX_AdBannerID; }
    const std::string& AppOpenID() const { return AndroidAppOpenID; }
    const std::string& MRECsID() const { return MAX_MRECsID; }
    const std::string& BannerCollapsibleID() const { return AM_AndroidBannerCollapsibleID; }
    const std::string& AdmobBannerID() const { return AndroidBannerID; }

    // The cached settings, loaded on first use.
    static QFAdsSettings& Instance();
    // Reads the settings text; nullopt when it is not a settings object.
    static std::optional<QFAdsSettings> Parse(const std::string& text);
    // The next Instance() uses these instead of the resource (tests); nullopt
    // reads the resource again.
    static void Override(std::optional<QFAdsSettings> settings);
};

TESSIRO_RECORD(QFAdsSettings, IsTestID, PublisherID, ApplovinSDKKey, AndroidAppID, AndroidInterstitialID,
               AndroidRewardedID, AndroidBannerID, AndroidAppOpenID, AM_AndroidBannerCollapsibleID, IOSAppID,
               IOSInterstitialID, IOSRewardedID, IOSBannerID, IOSAppOpenID, AM_IOSBannerCollapsibleID,
               IronsourceAppID, IronsourceAdmobAppID, MAX_AdInterstitialID, MAX_AdRewardedID, MAX_AdBannerID,
               MAX_AdInterstitialBackupID, MAX_AppOpenID, MAX_MRECsID, MAX_IOSInterstitialID, MAX_IOSRewardedID,
               MAX_IOSBannerID, MAX_IOSInterstitialBackupID, MAX_IOSAppOpenID, MAX_IOSMRECsID, TestDeviceIDs)

}  // namespace Quofen
