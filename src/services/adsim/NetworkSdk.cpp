/*
 * Starts the simulated SDK, hands out its ads and passes app pauses on to listeners. Work that
 * answers later follows one path: the call runs EnsureScreen, counts itself in the simulation's
 * script, and gives DeliverLoad a callback that reports the result. The ad loads also draw their
 * outcome from the script before that hand-over, while a banner view is returned at once with no
 * outcome drawn here. The mutex guards the started flag and the listener table, and is released
 * before listeners or completion callbacks run.
 */
#include "services/adsim/NetworkSdk.h"

#include <vector>

#include "engine/core/MainThread.h"

namespace services::adsim {

LoadAdError NoFillError() { return {3, "No fill."}; }
LoadAdError NetworkFailureError() { return {2, "Network error."}; }

std::shared_ptr<NetworkSdk> NetworkSdk::Create(std::shared_ptr<AdSimulation> simulation) {
    return std::make_shared<NetworkSdk>(std::move(simulation));
}

// The consent component is built from m_sim, not from the parameter, which has already been moved
// from. This relies on m_sim being declared before m_consent.
NetworkSdk::NetworkSdk(std::shared_ptr<AdSimulation> simulation)
    : m_sim(std::move(simulation)), m_consent(std::make_shared<ConsentInformation>(m_sim)) {
    // The app's pause and resume reach the app-state listeners as the
    // background and foreground states.
    m_pauseListener = m_sim->AddPauseListener([this](bool paused) {
        NotifyAppState(paused ? AppState::Background : AppState::Foreground);
    });
}

// The pause listener captures a raw this, so it has to be unregistered before the object goes.
NetworkSdk::~NetworkSdk() { m_sim->RemovePauseListener(m_pauseListener); }

void NetworkSdk::Initialize(std::function<void()> onInitialized) {
    m_sim->EnsureScreen();
    Script().Count(SDK_UNIT, "initialize");
    // A weak reference keeps a pending start from prolonging the SDK's life. If the SDK is gone by
    // delivery, onInitialized does not run. The object must be owned by a shared_ptr, as Create
    // arranges, or the lock below yields nothing.
    std::weak_ptr<NetworkSdk> weak = weak_from_this();
    m_sim->DeliverLoad(SDK_UNIT, [weak, done = std::move(onInitialized)] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->m_mutex);
            self->m_initialized = true;
        }
        // Runs outside the lock, because the callback may call IsInitialized, which takes the same
        // non-recursive mutex.
        if (done) done();
    });
}

bool NetworkSdk::IsInitialized() const {
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

void NetworkSdk::ExecuteInUpdate(std::function<void()> action) { engine::MainThread::Post(std::move(action)); }

int NetworkSdk::AddAppStateListener(std::function<void(AppState)> listener) {
    std::lock_guard lock(m_mutex);
    // Ids count up from 1 and are not reused after a removal.
    const int id = m_nextAppState++;
    m_appState.emplace(id, std::move(listener));
    return id;
}

void NetworkSdk::RemoveAppStateListener(int id) {
    std::lock_guard lock(m_mutex);
    m_appState.erase(id);
}

void NetworkSdk::NotifyAppState(AppState state) {
    // Calling copies outside the lock lets a listener add or remove listeners. One removed during
    // a round is still called in that round.
    std::vector<std::function<void(AppState)>> listeners;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, fn] : m_appState) listeners.push_back(fn);
    }
    for (auto& fn : listeners)
        if (fn) fn(state);
}

void NetworkSdk::LoadAppOpenAd(const std::string& unit, const AdRequest&,
                               std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> onLoaded) {
    m_sim->EnsureScreen();
    Script().Count(unit, "load");
    // The outcome is fixed when the load is requested, so script changes made before delivery do
    // not affect it.
    const LoadOutcome outcome = Script().NextLoad(unit);
    std::weak_ptr<AdSimulation> weakSim = m_sim;
    m_sim->DeliverLoad(unit, [weakSim, unit, outcome, done = std::move(onLoaded)] {
        auto sim = weakSim.lock();
        if (!done || !sim) return;
        if (outcome == LoadOutcome::Fill) done(std::make_shared<AppOpenAd>(sim, unit), std::nullopt);
        else done(nullptr, outcome == LoadOutcome::NoFill ? NoFillError() : NetworkFailureError());
    });
}

std::shared_ptr<BannerView> NetworkSdk::CreateBannerView(const std::string& unit, AdSize size,
                                                         AdViewPosition position) {
    m_sim->EnsureScreen();
    Script().Count(unit, "create");
    return std::make_shared<BannerView>(m_sim, unit, size, position);
}

void NetworkSdk::LoadNativeAd(const std::string& unit, const AdRequest&, NativeAdListener listener) {
    m_sim->EnsureScreen();
    Script().Count(unit, "load");
    const LoadOutcome outcome = Script().NextLoad(unit);
    std::weak_ptr<AdSimulation> weakSim = m_sim;
    m_sim->DeliverLoad(unit, [weakSim, unit, outcome, listener = std::move(listener)] {
        auto sim = weakSim.lock();
        if (!sim) return;
        if (outcome != LoadOutcome::Fill) {
            if (listener.OnAdFailedToLoad)
                listener.OnAdFailedToLoad(outcome == LoadOutcome::NoFill ? NoFillError() : NetworkFailureError());
            return;
        }
        auto ad = std::make_shared<NativeAd>(sim, unit);
        // The handlers are attached before OnNativeAdLoaded runs, so events raised from inside
        // that callback already reach the listener.
        ad->OnClicked = listener.OnNativeAdClicked;
        ad->OnClosed = listener.OnNativeAdClosed;
        ad->OnImpression = listener.OnNativeAdImpression;
        ad->OnPaid = listener.OnPaidEvent;
        if (listener.OnNativeAdLoaded) listener.OnNativeAdLoaded(ad);
    });
}

void NetworkSdk::LoadNativeOverlayAd(
    const std::string& unit, const AdRequest&, NativeAdOptions options,
    std::function<void(std::shared_ptr<NativeOverlayAd>, std::optional<LoadAdError>)> onLoaded) {
    m_sim->EnsureScreen();
    Script().Count(unit, "load");
    const LoadOutcome outcome = Script().NextLoad(unit);
    std::weak_ptr<AdSimulation> weakSim = m_sim;
    // The options are captured by value, as they stood at the call.
    m_sim->DeliverLoad(unit, [weakSim, unit, outcome, options, done = std::move(onLoaded)] {
        auto sim = weakSim.lock();
        if (!done || !sim) return;
        if (outcome == LoadOutcome::Fill) done(std::make_shared<NativeOverlayAd>(sim, unit, options), std::nullopt);
        else done(nullptr, outcome == LoadOutcome::NoFill ? NoFillError() : NetworkFailureError());
    });
}

}  // namespace services::adsim
