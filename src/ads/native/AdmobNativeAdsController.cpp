/*
 * Keeps one native ad ready by cycling through load, show, close and the next load. The ads SDK's
 * ready event starts a delayed load, whose answer either fills m_nativeAds or schedules another
 * try. Show gives the held ad to the panel with a close action, and that action leads through
 * CloseShown back to Load. Scheduling and starting a load both raise m_loadNumber, so timers and
 * load answers from before no longer match and do nothing.
 */
#include "ads/native/AdmobNativeAdsController.h"

#include <memory>
#include <utility>

#include "ads/controller/MAXAdsController.h"
#include "ads/native/AdmobNativeGameObject.h"
#include "ads/sdk/AdsSdks.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "services/adsim/NetworkAds.h"
#include "services/adsim/NetworkSdk.h"

namespace Quofen::Ads {

namespace {
// Runs `step` on the main thread while the controller lives.
void OnMain(engine::Ref<AdmobNativeAdsController> self, std::function<void(AdmobNativeAdsController&)> step) {
    // The reference is looked up when the step runs, not when it is posted, so a controller
    // destroyed in between is skipped.
    engine::MainThread::Post([self, step = std::move(step)] {
        if (AdmobNativeAdsController* c = self.Get()) step(*c);
    });
}
}  // namespace

void AdmobNativeAdsController::OnEnable() {
    m_adID = m_adIDAndroid;
    // OnEnable can run again after a disable; the flag keeps registering and removing the listener
    // in pairs.
    if (m_listening) return;
    m_listening = true;
    EventDispatcher::Instance()->RegisterListener(QFEventID::AdsSDKInitSuccess, this,
                                                  &AdmobNativeAdsController::OnAdsSDKInitSuccess);
}

void AdmobNativeAdsController::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    if (EventDispatcher* bus = EventDispatcher::TryGetInstance())
        bus->RemoveListener(QFEventID::AdsSDKInitSuccess, this, &AdmobNativeAdsController::OnAdsSDKInitSuccess);
}

void AdmobNativeAdsController::Setup() { m_adID = m_adIDAndroid; }

void AdmobNativeAdsController::OnAdsSDKInitSuccess() {
    if (!m_adID.empty()) LoadAfter(1.0f);
}

// The number is taken when the wait starts, which voids a wait already running. From 0, scheduling
// gives 1; the timer finds 1 and calls Load, which raises it to 2, and the SDK's answers must then
// carry 2.
void AdmobNativeAdsController::LoadAfter(float seconds) { StartRoutine(LoadLater(seconds, ++m_loadNumber)); }

engine::Routine AdmobNativeAdsController::LoadLater(float seconds, int number) {
    co_await engine::WaitForSeconds(seconds);
    if (number == m_loadNumber) Load();
}

void AdmobNativeAdsController::Load() {
    m_isLoaded = false;
    const int number = ++m_loadNumber;
    engine::Ref<AdmobNativeAdsController> self(this);
    services::adsim::NativeAdListener listener;
    listener.OnNativeAdLoaded = [self, number](std::shared_ptr<services::adsim::NativeAd> ad) {
        // The captured shared pointer keeps the ad alive until the main thread takes it over.
        OnMain(self, [ad, number](AdmobNativeAdsController& c) {
            if (number == c.m_loadNumber) c.OnLoaded(ad);
        });
    };
    listener.OnAdFailedToLoad = [self, number](const services::adsim::LoadAdError& error) {
        // Only the message text is copied, since the error is a reference that need not outlive
        // the callback.
        OnMain(self, [number, message = error.Message](AdmobNativeAdsController& c) {
            if (number != c.m_loadNumber) return;
            QFLog::LogWarning(std::string(LOG_TAG) + " load failed: " + message);
            c.OnLoadFailed();
        });
    };
    listener.OnNativeAdClicked = [] {};
    // The SDK's own close closes the panel as the close button does.
    listener.OnNativeAdClosed = [self] {
        OnMain(self, [](AdmobNativeAdsController& c) {
            // A copy is run because CloseShown clears m_onCloseAds while the action is still
            // executing.
            if (auto close = c.m_onCloseAds) close();
        });
    };
    AdsSdks::Network().LoadNativeAd(m_adID, services::adsim::AdRequest{}, std::move(listener));
}

void AdmobNativeAdsController::OnLoaded(std::shared_ptr<services::adsim::NativeAd> ad) {
    m_nativeAds = std::move(ad);
    m_countRetry = 0;
    m_isLoaded = true;
}

void AdmobNativeAdsController::OnLoadFailed() {
    ++m_countRetry;
    // The failure is counted before the wait is worked out, so the first retry uses a count of 1,
    // and a success sets it back to 0.
    LoadAfter(MAXAdsController::GetRetryTime(m_countRetry));
}

void AdmobNativeAdsController::Show(std::function<void()> onCloseAds, bool showBackgroundBlack) {
    AdmobNativeGameObject* panel = m_nativeObject.Get();
    if (!m_isLoaded || !m_nativeAds || !panel) return;
    // One close, whichever of the button and the SDK comes first.
    auto done = std::make_shared<bool>(false);
    engine::Ref<AdmobNativeAdsController> self(this);
    // This action is copied into the panel as well, so the flag is shared between the copies
    // rather than held in each. It is set before CloseShown destroys the ad, so a close arriving
    // during that finds the work done.
    m_onCloseAds = [self, done, onCloseAds = std::move(onCloseAds)] {
        if (*done) return;
        *done = true;
        // The ad is gone and the next load requested before the caller's action runs. That action
        // runs even if the controller no longer exists.
        if (AdmobNativeAdsController* c = self.Get()) c->CloseShown();
        if (onCloseAds) onCloseAds();
    };
    if (engine::GameObject* canvas = m_uiCanvas.Get()) canvas->SetActive(true);
    if (engine::GameObject* black = m_imgBackgroundBlack.Get()) black->SetActive(showBackgroundBlack);
    panel->SetupAds(m_nativeAds, m_onCloseAds);
}

void AdmobNativeAdsController::CloseShown() {
    if (engine::GameObject* canvas = m_uiCanvas.Get()) canvas->SetActive(false);
    if (m_nativeAds) m_nativeAds->Destroy();
    m_nativeAds.reset();
    m_onCloseAds = nullptr;
    Load();
}

}  // namespace Quofen::Ads
