/*
 * Loads an overlay ad, renders it inside the game's canvas and replaces it after it is closed. The
 * ready event fills the impression data and starts a delayed load; OnLoaded hooks up the ad's
 * callbacks, RenderAd starts the countdown, and HandleCloseAd tears everything down and schedules
 * the next load. Two counters guard the waiting parts: m_loadNumber voids old timers and load
 * answers, and m_renderNumber stops an old countdown. Work from the SDK's callbacks is posted to
 * the main thread, so this state is changed there.
 */
#include "ads/native/AdmobNativeOverlayController.h"

#include <cmath>
#include <utility>

#include "ads/controller/MAXAdsController.h"
#include "ads/formats/AdCloseCountdown.h"
#include "ads/events/QFAdsEvent.h"
#include "ads/sdk/AdsSdks.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/ui/Text.h"
#include "framework/analytics/TrackingManager.h"
#include "framework/core/EventDispatcher.h"
#include "services/adsim/NetworkSdk.h"

namespace Quofen {

namespace {
void OnMain(engine::Ref<AdmobNativeOverlayController> self, std::function<void(AdmobNativeOverlayController&)> step) {
    engine::MainThread::Post([self, step = std::move(step)] {
        if (AdmobNativeOverlayController* c = self.Get()) step(*c);
    });
}
void Log(const std::string& name) {
    if (TrackingManager* t = TrackingManager::TryGetInstance()) t->LogEvent(name);
}
}  // namespace

void AdmobNativeOverlayController::Start() {
    if (m_listening) return;
    m_listening = true;
    EventDispatcher::Instance()->RegisterListener(QFEventID::AdsSDKInitSuccess, this,
                                                  &AdmobNativeOverlayController::OnAdsSDKInitSuccess);
}

void AdmobNativeOverlayController::OnDestroy() {
    if (m_listening)
        if (EventDispatcher* bus = EventDispatcher::TryGetInstance())
            bus->RemoveListener(QFEventID::AdsSDKInitSuccess, this, &AdmobNativeOverlayController::OnAdsSDKInitSuccess);
    m_listening = false;
    // The overlay is drawn by the SDK, so it is destroyed explicitly rather than left to go with
    // this object.
    if (m_nativeOverlayAd) m_nativeOverlayAd->Destroy();
}

void AdmobNativeOverlayController::OnAdsSDKInitSuccess() {
    // The id is read here and not in Start, so it can be assigned after the component has been
    // added. With an empty id no load is scheduled.
    m_adId = m_androidID;
    if (m_adId.empty()) return;
    // The fields known in advance are set once per ready event; OnPaid adds revenue and currency
    // for each payment.
    m_adImpressionData = {};
    m_adImpressionData.Mediation = Ads::QFAdsMediation::Admob;
    m_adImpressionData.UnitName = m_adId;
    m_adImpressionData.Format = AD_FORMAT;
    LoadAfter(1.0f);
}

// Raising the number while scheduling leaves just the newest wait able to call LoadAd.
void AdmobNativeOverlayController::LoadAfter(float seconds) { StartRoutine(LoadLater(seconds, ++m_loadNumber)); }

engine::Routine AdmobNativeOverlayController::LoadLater(float seconds, int number) {
    co_await engine::WaitForSeconds(seconds);
    if (number == m_loadNumber) LoadAd();
}

void AdmobNativeOverlayController::LoadAd() {
    // The held ad is destroyed before another is requested, so the controller never owns two.
    if (m_nativeOverlayAd) m_nativeOverlayAd->Destroy();
    m_nativeOverlayAd.reset();
    IsLoaded = false;
    const int number = ++m_loadNumber;
    engine::Ref<AdmobNativeOverlayController> self(this);
    Ads::AdsSdks::Network().LoadNativeOverlayAd(m_adId, services::adsim::AdRequest{}, Option,
                                                [self, number](std::shared_ptr<services::adsim::NativeOverlayAd> ad,
                                                               std::optional<services::adsim::LoadAdError> error) {
                                                    OnMain(self, [ad, error, number](AdmobNativeOverlayController& c) {
                                                        // An answer to an outdated load brings an ad that
                                                        // nobody will hold, so it is destroyed here.
                                                        if (number != c.m_loadNumber) {
                                                            if (ad) ad->Destroy();
                                                            return;
                                                        }
                                                        // A missing ad counts as a failure even when no
                                                        // error is given.
                                                        if (error || !ad) {
                                                            ++c.m_countRetry;
                                                            c.LoadAfter(MAXAdsController::GetRetryTime(c.m_countRetry));
                                                            return;
                                                        }
                                                        c.OnLoaded(ad);
                                                    });
                                                });
}

void AdmobNativeOverlayController::OnLoaded(std::shared_ptr<services::adsim::NativeOverlayAd> ad) {
    m_nativeOverlayAd = std::move(ad);
    m_countRetry = 0;
    engine::Ref<AdmobNativeOverlayController> self(this);
    // The callbacks hold a checked reference instead of a plain pointer, since the SDK may call
    // them after the controller is gone. The value is copied for the trip to the main thread.
    m_nativeOverlayAd->OnAdPaid = [self](const services::adsim::AdValue& value) {
        OnMain(self, [value](AdmobNativeOverlayController& c) { c.OnPaid(value); });
    };
    m_nativeOverlayAd->OnAdImpressionRecorded = [self] {
        OnMain(self, [](AdmobNativeOverlayController&) { Log("ads_native_show"); });
    };
    // A click also ends the showing: the ad is destroyed and the caller's close action runs, as
    // with the close button.
    m_nativeOverlayAd->OnAdClicked = [self] {
        OnMain(self, [](AdmobNativeOverlayController& c) {
            Log("ads_native_click");
            c.HandleCloseAd();
        });
    };
    m_nativeOverlayAd->OnAdFullScreenContentOpened = [] {};
    m_nativeOverlayAd->OnAdFullScreenContentClosed = [self] {
        OnMain(self, [](AdmobNativeOverlayController& c) {
            // The action is taken out before it runs, so a later HandleCloseAd finds it empty and
            // cannot run it twice.
            if (auto close = std::exchange(c.m_onCloseAds, nullptr)) close();
        });
    };
    IsLoaded = true;
}

void AdmobNativeOverlayController::OnPaid(const services::adsim::AdValue& value) {
    // The SDK reports millionths of a currency unit: 2500 becomes 0.0025.
    const float revenue = static_cast<float>(value.ValueMicros) / 1000000.0f;
    m_adImpressionData.Revenue = revenue;
    m_adImpressionData.Currency = value.CurrencyCode;
    Ads::QFAdsEvent::OnAdPaid(m_adImpressionData);
    if (TrackingManager* t = TrackingManager::TryGetInstance()) t->LogEvent("ads_native_paid", "revenue", revenue);
}

void AdmobNativeOverlayController::RenderAd(std::function<void()> onClose) {
    // With no ad held, the caller's action is neither stored nor run.
    if (!m_nativeOverlayAd) return;
    m_onCloseAds = std::move(onClose);
    if (engine::GameObject* canvas = m_uiCanvas.Get()) canvas->SetActive(true);
    m_timeCount = TIME_COUNTDOWN;
    Ads::AdCloseCountdown::Start(m_timeCount, {m_txtCountdown.Get(), m_objCountdown.Get(), m_btnClose.Get()});
    StartRoutine(Countdown());
    m_nativeOverlayAd->RenderTemplate(Style, services::adsim::AdViewPosition::Centered);
}

// Each countdown claims a new number, so rendering again or closing ends the earlier one. Counting
// 3 s down in steps of 0.2 s takes about 15 rounds.
engine::Routine AdmobNativeOverlayController::Countdown() {
    const int number = ++m_renderNumber;
    bool counting = true;
    while (counting) {
        co_await engine::WaitForSeconds(TIME_STEP);
        // Checked after the wait and before Step, so an outdated countdown does not touch the
        // widgets of a newer showing.
        if (number != m_renderNumber) co_return;
        counting = Ads::AdCloseCountdown::Step(m_timeCount, TIME_STEP,
                                               {m_txtCountdown.Get(), m_objCountdown.Get(), m_btnClose.Get()});
    }
}

// ShowAd and HideAd act on the SDK's overlay alone; the canvas and the countdown go on unchanged.
void AdmobNativeOverlayController::ShowAd() {
    if (m_nativeOverlayAd) m_nativeOverlayAd->Show();
}

void AdmobNativeOverlayController::HideAd() {
    if (m_nativeOverlayAd) m_nativeOverlayAd->Hide();
}

// The caller's action comes last, when the canvas is hidden, the ad released and the next load
// scheduled. It may therefore call back into this controller and find the closed state complete.
void AdmobNativeOverlayController::HandleCloseAd() {
    ++m_renderNumber;
    if (engine::GameObject* canvas = m_uiCanvas.Get()) canvas->SetActive(false);
    if (m_nativeOverlayAd) m_nativeOverlayAd->Destroy();
    m_nativeOverlayAd.reset();
    IsLoaded = false;
    LoadAfter(1.0f);
    if (auto close = std::exchange(m_onCloseAds, nullptr)) close();
}

}  // namespace Quofen
