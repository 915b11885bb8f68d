#pragma once
// The simulated mediation ads SDK: a start with a key and a consent flag,
// interstitial, rewarded and app-open units with their callbacks, banners at
// a position with a background colour and extra parameters, the adaptive
// banner height and the tablet test, and a medium-rectangle view at a
// position or at coordinates whose automatic refresh can be stopped.
//
// Every answer goes through the simulation's delivery, so callbacks run on
// the calling thread, on the SDK's worker thread or a few frames later, as
// the test or the build chooses. Calls are made on the game thread.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/adsim/AdSimTypes.h"
#include "services/adsim/AdSimulation.h"

namespace services::adsim {

enum class MediationFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };

// Callbacks of one format; unset ones are skipped. Banner and medium
// rectangle listeners see loaded, load failed, clicked and revenue only.
struct MediationListener {
    std::function<void(const std::string& unit, const AdInfo&)> OnAdLoaded;
    std::function<void(const std::string& unit, const AdError&)> OnAdLoadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> OnAdDisplayed;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> OnAdDisplayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> OnAdClicked;
    std::function<void(const std::string& unit, const AdInfo&)> OnAdHidden;
    std::function<void(const std::string& unit, const Reward&, const AdInfo&)> OnAdReceivedReward;
    std::function<void(const std::string& unit, const AdInfo&)> OnAdRevenuePaid;
};

class MediationSdk : public std::enable_shared_from_this<MediationSdk> {
public:
    // The script's unit for the SDK start itself: a Failure or NoFill there
    // makes the next start report failure.
    static constexpr const char* SDK_UNIT = "mediation-sdk";
    static constexpr const char* NETWORK_NAME = "AdSim Exchange";

    struct Configuration {
        bool IsSuccessfullyInitialized = false;
    };

    // Answers hold the SDK weakly, so it always lives in a shared_ptr.
    static std::shared_ptr<MediationSdk> Create(std::shared_ptr<AdSimulation> simulation);
    explicit MediationSdk(std::shared_ptr<AdSimulation> simulation);

    AdSimulation& Simulation() { return *m_sim; }
    AdScript& Script() { return m_sim->Script(); }

    void Initialize(const std::string& sdkKey, bool hasUserConsent,
                    std::function<void(const Configuration&)> onInitialized);
    bool IsInitialized() const;
    bool HasUserConsent() const;
    // The key of the last start, so tests can see which one was given.
    std::string SdkKey() const;

    int AddListener(MediationFormat format, MediationListener listener);
    void RemoveListener(int id);

    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit, const std::string& placement = "");
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "");
    void LoadAppOpenAd(const std::string& unit);
    bool IsAppOpenAdReady(const std::string& unit) const;
    void ShowAppOpenAd(const std::string& unit, const std::string& placement = "");

    // Banners load as soon as they are created and stay hidden until shown.
    void CreateBanner(const std::string& unit, AdViewPosition position);
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
    void SetBannerBackgroundColor(const std::string& unit, AdColor color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);
    bool HasBanner(const std::string& unit) const;
    bool IsBannerShowing(const std::string& unit) const;
    std::optional<AdViewPosition> BannerPosition(const std::string& unit) const;
    std::string BannerExtraParameter(const std::string& unit, const std::string& key) const;
    std::optional<AdColor> BannerBackgroundColor(const std::string& unit) const;
    // Height in density-independent units of an adaptive banner as wide as
    // `widthDp` (the screen when negative); 0 when the network has none.
    float GetAdaptiveBannerHeight(float widthDp = -1) const;
    bool IsTablet() const;
    void SetAdaptiveBannerHeight(float heightDp);
    // Unset: a screen at least 600 units on its short side is a tablet.
    void SetTablet(std::optional<bool> tablet);

    void CreateMRec(const std::string& unit, AdViewConfiguration configuration);
    void LoadMRec(const std::string& unit);
    void ShowMRec(const std::string& unit);
    void HideMRec(const std::string& unit);
    void DestroyMRec(const std::string& unit);
    void StartMRecAutoRefresh(const std::string& unit);
    void StopMRecAutoRefresh(const std::string& unit);
    bool HasMRec(const std::string& unit) const;
    bool IsMRecAutoRefreshing(const std::string& unit) const;
    std::optional<AdViewConfiguration> MRecConfiguration(const std::string& unit) const;
    // What the network does on its refresh timer: every automatically
    // refreshing medium rectangle loads a new ad.
    void RefreshAdViews();

    // Test controls.
    void ClickShownAd();
    void ClickBanner(const std::string& unit);
    void InjectRevenue(const std::string& unit, double revenue);

    static constexpr float MREC_WIDTH_DP = 300;
    static constexpr float MREC_HEIGHT_DP = 250;

private:
    struct FullScreenUnit {
        MediationFormat Format = MediationFormat::Interstitial;
        bool Ready = false;
    };
    struct ViewUnit {
        MediationFormat Format = MediationFormat::Banner;
        int ViewId = 0;
        AdViewPosition Position = AdViewPosition::BottomCenter;
        AdViewConfiguration Configuration;
        std::map<std::string, std::string> Extras;
        AdColor Background{1, 1, 1, 1};
        bool AutoRefresh = true;
        bool Loaded = false;
        bool Shown = false;
        bool Impressed = false;
    };

    void Load(MediationFormat format, const std::string& unit);
    bool IsReady(const std::string& unit) const;
    void Show(MediationFormat format, const std::string& unit, const std::string& placement);
    void LoadView(const std::string& unit);
    void SetViewShown(const std::string& unit, bool shown);
    void DestroyView(const std::string& unit);
    void ImpressIfVisible(const std::string& unit);
    AdInfo InfoFor(MediationFormat format, const std::string& unit, const std::string& placement = "") const;
    template <class F>
    void Tell(MediationFormat format, F&& call);

    std::shared_ptr<AdSimulation> m_sim;
    mutable std::mutex m_mutex;
    bool m_initialized = false;
    bool m_consent = false;
    std::string m_key;
    std::map<int, std::pair<MediationFormat, MediationListener>> m_listeners;
    int m_nextListener = 1;
    std::map<std::string, FullScreenUnit> m_fullScreen;
    std::map<std::string, ViewUnit> m_views;
    float m_adaptiveHeight = 0;
    std::optional<bool> m_tablet;
    std::string m_shownUnit;
    MediationFormat m_shownFormat = MediationFormat::Interstitial;
};

std::string_view FormatName(MediationFormat format);

}  // namespace services::adsim
