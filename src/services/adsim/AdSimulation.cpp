/*
 * Holds the state behind the simulated ads: at most one full-screen ad with its countdown, a
 * numbered table of ad views and a list of pause listeners. A presented ad stays until Finish
 * takes it off, which a permitted close, a forced close or Tick with auto close can bring about.
 * Answers are passed on to the delivery object, whose clock moves in the same Tick. Views and
 * pause listeners each have a mutex of their own; the full-screen state has none.
 */
#include "services/adsim/AdSimulation.h"

#include <utility>

#include "engine/core/App.h"
#include "engine/core/MainThread.h"
#include "services/adsim/AdSimScreen.h"

namespace services::adsim {

AdSimulation::AdSimulation() : AdSimulation(Options{}) {}

AdSimulation::AdSimulation(Options options)
    : m_options(options), m_delivery(m_script) {
    m_delivery.SetMode(options.DeliveryMode);
}

AdSimulation::~AdSimulation() {
    // The screen was given a reference to this object, so it is detached and destroyed before the
    // members it draws from go away.
    if (AdSimScreen* screen = m_screen.Get()) {
        screen->Detach();
        engine::Object::Destroy(screen->gameObject());
    }
}

void AdSimulation::DeliverLoad(const std::string& unit, std::function<void()> answer) {
    m_delivery.Deliver(unit, std::move(answer), m_options.LoadLatency);
}

void AdSimulation::Deliver(const std::string& unit, std::function<void()> answer, double delay) {
    m_delivery.Deliver(unit, std::move(answer), delay);
}

bool AdSimulation::PresentFullScreen(FullScreenAd ad) {
    if (m_fullScreen) return false;
    m_fullScreen = std::make_unique<FullScreenAd>(std::move(ad));
    m_elapsed = 0;
    EnsureScreen();
    return true;
}

bool AdSimulation::CanCloseFullScreen() const {
    // The small tolerance absorbs rounding in the summed frame times: with a limit of 5, an
    // elapsed 4.99995 already counts.
    return m_fullScreen && m_elapsed + 1e-4f >= m_fullScreen->SkippableAfter;
}

bool AdSimulation::CloseFullScreen() {
    if (!CanCloseFullScreen()) return false;
    // With the default interstitial times (3 and 5), a close at 3.5 seconds reports false and one
    // at 5 reports true.
    Finish(m_elapsed + 1e-4f >= m_fullScreen->Length);
    return true;
}

void AdSimulation::ForceCloseFullScreen(bool watched) {
    if (m_fullScreen) Finish(watched);
}

void AdSimulation::Finish(bool watched) {
    // Moving the ad out first means OnClosed already sees no ad showing and may present the next
    // one, while the local pointer keeps the running callback alive.
    std::unique_ptr<FullScreenAd> ad = std::move(m_fullScreen);
    m_elapsed = 0;
    if (ad->OnClosed) ad->OnClosed(watched);
}

int AdSimulation::AddView(AdView view) {
    std::lock_guard lock(m_viewMutex);
    const int id = m_nextView++;
    m_views.emplace(id, std::move(view));
    return id;
}

void AdSimulation::UpdateView(int id, const std::function<void(AdView&)>& change) {
    std::lock_guard lock(m_viewMutex);
    auto it = m_views.find(id);
    // The change runs with the view mutex held, so it must not call any of the view methods.
    if (it != m_views.end()) change(it->second);
}

void AdSimulation::RemoveView(int id) {
    std::lock_guard lock(m_viewMutex);
    m_views.erase(id);
}

bool AdSimulation::HasView(int id) const {
    std::lock_guard lock(m_viewMutex);
    return m_views.count(id) != 0;
}

AdView AdSimulation::ViewOf(int id) const {
    std::lock_guard lock(m_viewMutex);
    auto it = m_views.find(id);
    return it == m_views.end() ? AdView{} : it->second;
}

std::map<int, AdView> AdSimulation::Views() const {
    std::lock_guard lock(m_viewMutex);
    return m_views;
}

void AdSimulation::Tick(double seconds) {
    if (m_fullScreen) {
        m_elapsed += static_cast<float>(seconds);
        if (m_options.AutoClose && m_elapsed + 1e-4f >= m_fullScreen->Length) Finish(true);
    }
    // Advancing after the countdown lets undelayed answers from OnClosed run in this same Tick.
    m_delivery.Advance(seconds);
}

int AdSimulation::AddPauseListener(std::function<void(bool)> listener) {
    std::lock_guard lock(m_pauseMutex);
    const int id = m_nextPause++;
    m_pauseListeners.emplace(id, std::move(listener));
    return id;
}

void AdSimulation::RemovePauseListener(int id) {
    std::lock_guard lock(m_pauseMutex);
    m_pauseListeners.erase(id);
}

void AdSimulation::NotifyPause(bool paused) {
    std::vector<std::function<void(bool)>> listeners;
    {
        std::lock_guard lock(m_pauseMutex);
        // Copying lets listeners add or remove listeners while they run; one removed during the
        // round is still called this time.
        for (auto& [id, fn] : m_pauseListeners) listeners.push_back(fn);
    }
    for (auto& fn : listeners) fn(paused);
}

void AdSimulation::EnsureScreen() {
    if (m_screen || !engine::App::TryCurrent()) return;
    m_screen = AdSimScreen::Create(*this);
}

}  // namespace services::adsim
