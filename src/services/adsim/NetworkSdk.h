#pragma once
// The simulated second ads SDK: its start, its consent component, app-open
// ads with the app's foreground notifications, banner views, native ads
// and native overlay templates, and the executor that runs work on the game
// thread at its next frame.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/adsim/AdSimulation.h"
#include "services/adsim/NetworkAds.h"
#include "services/adsim/NetworkConsent.h"

namespace services::adsim {

// Values of the app-state notification.
enum class AppState { Background = 0, Foreground = 1 };

class NetworkSdk : public std::enable_shared_from_this<NetworkSdk> {
public:
    static constexpr const char* SDK_UNIT = "network-sdk";
    static constexpr const char* NETWORK_NAME = "AdSim Network";

    static std::shared_ptr<NetworkSdk> Create(std::shared_ptr<AdSimulation> simulation);
    explicit NetworkSdk(std::shared_ptr<AdSimulation> simulation);
    ~NetworkSdk();

    AdSimulation& Simulation() { return *m_sim; }
    AdScript& Script() { return m_sim->Script(); }

    // `onInitialized` runs once the SDK has started (it always starts).
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const;

    ConsentInformation& Consent() { return *m_consent; }

    // Runs `action` on the game thread at its next frame; any thread.
    static void ExecuteInUpdate(std::function<void()> action);

    // App-state notifications: the app went to the background or came back.
    int AddAppStateListener(std::function<void(AppState)> listener);
    void RemoveAppStateListener(int id);
    void NotifyAppState(AppState state);

    void LoadAppOpenAd(const std::string& unit, const AdRequest& request,
                       std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> onLoaded);
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size, AdViewPosition position);
    void LoadNativeAd(const std::string& unit, const AdRequest& request, NativeAdListener listener);
    void LoadNativeOverlayAd(
        const std::string& unit, const AdRequest& request, NativeAdOptions options,
        std::function<void(std::shared_ptr<NativeOverlayAd>, std::optional<LoadAdError>)> onLoaded);

private:
    std::shared_ptr<AdSimulation> m_sim;
    std::shared_ptr<ConsentInformation> m_consent;
    mutable std::mutex m_mutex;
    bool m_initialized = false;
    std::map<int, std::function<void(AppState)>> m_appState;
    int m_nextAppState = 1;
    int m_pauseListener = 0;
};

LoadAdError NoFillError();
LoadAdError NetworkFailureError();

}  // namespace services::adsim
