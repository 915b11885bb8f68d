#pragma once
// The shared state of the two simulated ads SDKs: the script of answers,
// how answers are delivered, the full-screen ad on screen and the ad views
// (banners, medium rectangles, native templates). The visible side is
// AdSimScreen, which draws this state in the running App and survives scene
// loads; without an App the same state is driven by Tick and the test's
// close calls.
//
// Threads: the script and the delivery take any thread; the full-screen
// calls, Tick and the screen belong to the game thread; views may be
// updated from any thread (a load answer marks its view loaded).
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "services/adsim/AdScript.h"
#include "services/adsim/AdSimTypes.h"
#include "services/adsim/CallbackDelivery.h"

namespace services::adsim {

class AdSimScreen;

// One full-screen ad (or the consent form) being shown.
struct FullScreenAd {
    std::string Kind;        // "INTER", "REWARDED", "APPOPEN", "CONSENT"
    std::string Advertiser;  // the name shown at the top of the panel
    std::string Unit;
    float Length = 5;          // seconds the countdown runs
    float SkippableAfter = 5;  // the close button appears after this many seconds
    // Game thread, once: the ad went away; `watched` when it ran its length.
    std::function<void(bool watched)> OnClosed;
};

// A banner-like view: a strip or box at a position or at coordinates.
struct AdView {
    std::string Label;
    AdViewConfiguration Place;
    float WidthDp = 0;  // 0: the whole screen width
    float HeightDp = 50;
    AdColor Background{0.18f, 0.77f, 0.71f, 1};
    bool Shown = false;   // the caller wants it on screen
    bool Loaded = false;  // it has something to show
    bool Visible() const { return Shown && Loaded; }
};

class AdSimulation {
public:
    struct Options {
        Delivery DeliveryMode = Delivery::CallingThread;
        // Game-time seconds a load takes in the Frames mode.
        double LoadLatency = 0.3;
        float InterstitialLength = 5;
        float InterstitialSkippableAfter = 3;
        float RewardedLength = 15;  // skippable only at its end
        float AppOpenLength = 5;
        float AppOpenSkippableAfter = 2;
        // Close every full-screen ad when its countdown ends, as a player
        // pressing close at once would (headless runs).
        bool AutoClose = false;
        // Draw the ads in the running App (the screen still steps the
        // countdowns and the frame-timed answers when off).
        bool ShowScreen = true;
    };

    AdSimulation();
    explicit AdSimulation(Options options);
    ~AdSimulation();
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    const Options& options() const { return m_options; }
    AdScript& Script() { return m_script; }
    CallbackDelivery& Answers() { return m_delivery; }
    // Any thread: delivers a load answer (with the load latency).
    void DeliverLoad(const std::string& unit, std::function<void()> answer);
    void Deliver(const std::string& unit, std::function<void()> answer, double delay = 0);

    // Game thread. False (and nothing shown) when one is already on screen.
    bool PresentFullScreen(FullScreenAd ad);
    bool IsFullScreenShowing() const { return m_fullScreen != nullptr; }
    const FullScreenAd* FullScreen() const { return m_fullScreen.get(); }
    float FullScreenElapsed() const { return m_elapsed; }
    bool CanCloseFullScreen() const;
    // The player's close press: false while the close button is not there.
    bool CloseFullScreen();
    // Takes the ad off at once (tests; an SDK taking back its own form).
    void ForceCloseFullScreen(bool watched = false);

    // Any thread.
    int AddView(AdView view);
    void UpdateView(int id, const std::function<void(AdView&)>& change);
    void RemoveView(int id);
    bool HasView(int id) const;
    AdView ViewOf(int id) const;
    std::map<int, AdView> Views() const;

    // Game thread, once a frame: countdowns, auto close, frame-timed answers.
    void Tick(double seconds);

    // App pause and resume, told to the SDKs that listen for the app state.
    int AddPauseListener(std::function<void(bool paused)> listener);
    void RemovePauseListener(int id);
    void NotifyPause(bool paused);

    // Game thread: puts the visible screen into the running App when there
    // is one and it is not there yet.
    void EnsureScreen();
    AdSimScreen* Screen() const { return m_screen.Get(); }

private:
    void Finish(bool watched);

    Options m_options;
    AdScript m_script;
    CallbackDelivery m_delivery;
    std::unique_ptr<FullScreenAd> m_fullScreen;
    float m_elapsed = 0;

    mutable std::mutex m_viewMutex;
    std::map<int, AdView> m_views;
    int m_nextView = 1;

    std::mutex m_pauseMutex;
    std::map<int, std::function<void(bool)>> m_pauseListeners;
    int m_nextPause = 1;

    engine::Ref<AdSimScreen> m_screen;
};

}  // namespace services::adsim
