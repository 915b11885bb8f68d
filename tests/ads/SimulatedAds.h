#pragma once
// The shipped ads wiring (the façade behind the game's ads seams) over
// simulated SDKs a test scripts: test unit ids, answers on the calling
// thread with no load time, one-second full-screen ads that close by
// themselves unless the test holds them, and a record of what the game's
// screens asked for (the calls still go to the real façade).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdsStatics.h"
#include "ads/controller/MAXAdsController.h"
#include "ads/events/QFAdsEvent.h"
#include "ads/facade/AdsManager.h"
#include "ads/model/QFAds.h"
#include "ads/ports/AdsPorts.h"
#include "ads/sdk/AdsSdks.h"
#include "ads/settings/QFAdsSettings.h"
#include "engine/testing/Harness.h"
#include "framework/config/IGameInitializerHooks.h"
#include "framework/ports/Port.h"
#include "framework/ui/UISeams.h"
#include "framework/ui/popup/UIPopUpNotification.h"
#include "engine/core/GameObject.h"
#include "gameplay/ports/IAdsManager.h"

namespace Quofen::Ads::testing {

class RecordingGameAds final : public IAdsManager {
public:
    struct RewardRequest {
        std::string placement;
        bool showPopupUnavailable = false;
    };
    std::vector<RewardRequest> rewardRequests;
    std::vector<std::string> interstitialRequests;
    int bannerShows = 0;
    int nativeShows = 0;

    void ShowBanner() override {
        ++bannerShows;
        m_real.ShowBanner();
    }
    void HideBanner() override { m_real.HideBanner(); }
    void ViewRewardedVideo(const std::string& placement, RewardCallback onResult, bool popup) override {
        rewardRequests.push_back({placement, popup});
        m_real.ViewRewardedVideo(placement, std::move(onResult), popup);
    }
    bool IsRewardedAdsLoaded() const override { return m_real.IsRewardedAdsLoaded(); }
    int CountGamePlayAds() const override { return m_real.CountGamePlayAds(); }
    void SetCountGamePlayAds(int count) override { m_real.SetCountGamePlayAds(count); }
    bool IsEnoughTimeShowInterstitial() override { return m_real.IsEnoughTimeShowInterstitial(); }
    bool IsInterstitialAdsLoaded() const override { return m_real.IsInterstitialAdsLoaded(); }
    bool ShowInterstitialAds(const std::string& placement, bool force) override {
        interstitialRequests.push_back(placement);
        return m_real.ShowInterstitialAds(placement, force);
    }
    int AddInterstitialShownListener(AdShownCallback callback) override {
        return m_real.AddInterstitialShownListener(std::move(callback));
    }
    void RemoveInterstitialShownListener(int token) override { m_real.RemoveInterstitialShownListener(token); }
    bool IsNativeAdsLoaded() const override { return m_real.IsNativeAdsLoaded(); }
    void ShowNativeAds(std::function<void()> onClosed, bool black) override {
        ++nativeShows;
        m_real.ShowNativeAds(std::move(onClosed), black);
    }
    bool IsRemoveAds() const override { return m_real.IsRemoveAds(); }

private:
    GameAdsPort m_real;
};

inline const char* SIM_INTER = "sim-inter";
inline const char* SIM_REWARDED = "sim-rewarded";
inline const char* SIM_BANNER = "sim-banner";
inline const char* SIM_MREC = "sim-mrec";
inline const char* SIM_APP_OPEN = "sim-app-open";

class SimulatedAds {
public:
    struct Options {
        bool AutoClose = true;
    };

    SimulatedAds() : SimulatedAds(Options{}) {}
    explicit SimulatedAds(Options options) {
        ResetAdsStatics();
        QFAdsSettings s;
        s.ApplovinSDKKey = "test-key";
        s.MAX_AdInterstitialID = SIM_INTER;
        s.MAX_AdRewardedID = SIM_REWARDED;
        s.MAX_AdBannerID = SIM_BANNER;
        s.MAX_MRECsID = SIM_MREC;
        s.MAX_AppOpenID = SIM_APP_OPEN;
        QFAdsSettings::Override(s);
        AdsPorts::Install({});
        services::adsim::AdSimulation::Options o;
        o.DeliveryMode = services::adsim::Delivery::CallingThread;
        o.LoadLatency = 0;
        o.InterstitialLength = 1;
        o.InterstitialSkippableAfter = 0.5f;
        o.RewardedLength = 1;
        o.AppOpenLength = 1;
        o.AppOpenSkippableAfter = 0.5f;
        o.AutoClose = options.AutoClose;
        o.ShowScreen = false;
        AdsSdks::Install(o);
        recorder = std::make_shared<RecordingGameAds>();
        Port<IAdsManager>::Set(recorder);
    }

    ~SimulatedAds() {
        if (AdsManager* ads = AdsManager::TryGetInstance()) engine::Object::Destroy(ads->gameObject());
        Port<IAdsManager>::Reset();
        Port<IAdsService>::Reset();
        Port<IInterstitialEvents>::Reset();
        IGameInitializerHooks::Set(nullptr);
        UISeams::AdHeightPixels = nullptr;
        UISeams::HasBanner = nullptr;
        ResetAdsStatics();
    }

    // The game's start-up of the ads (consent, then the configuration in
    // force), run until the SDK is up and the first ads are in.
    bool Start(engine::testing::Harness& harness, const RemoteConfigView& config) {
        Port<IAdsService>::Get().InitConsent(false);
        Port<IAdsService>::Get().SetupConfig(config);
        return harness.RunUntil([] { return Facade().IsInitSDKSuccess; }, 10);
    }

    // Whether the player earns the reward of the coming rewarded ads.
    void RewardAds(bool granted) {
        using services::adsim::RewardTiming;
        Script().SetRewardTiming(SIM_REWARDED, granted ? RewardTiming::BeforeHidden : RewardTiming::Never);
    }
    // The next rewarded ad stays on screen, and the network keeps what it
    // says about it, until AnswerRewarded.
    void HoldRewarded() { Script().SetManual(SIM_REWARDED, true); }
    // The held ad ends, with or without its reward, and the answer reaches
    // the game.
    void AnswerRewarded(engine::testing::Harness& harness, bool granted) {
        RewardAds(granted);
        if (Sim().IsFullScreenShowing()) Sim().ForceCloseFullScreen(true);
        Script().SetManual(SIM_REWARDED, false);
        Sim().Answers().CompleteAll(SIM_REWARDED);
        harness.RunFor(0.3);
    }
    // No rewarded ad fills from now on (one already loaded stays).
    void NoMoreRewarded() { Script().SetDefaultLoad(SIM_REWARDED, services::adsim::LoadOutcome::NoFill); }
    // The façade's notices on screen ("No ads available" and the like).
    static int NoticesShown() {
        int shown = 0;
        for (auto* popup : engine::FindObjectsOfType<UIPopUpNotification>()) shown += popup->gameObject()->activeInHierarchy();
        return shown;
    }

    static AdsManager& Facade() { return *AdsManager::Instance(); }
    services::adsim::AdSimulation& Sim() { return AdsSdks::Simulation(); }
    services::adsim::AdScript& Script() { return Sim().Script(); }

    std::shared_ptr<RecordingGameAds> recorder;
};

}  // namespace Quofen::Ads::testing
