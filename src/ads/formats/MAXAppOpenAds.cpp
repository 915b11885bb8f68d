/*
 * Loads and shows an app-open ad through the mediation SDK, which holds the ad itself; this class
 * keeps only the unit id and flags. One listener takes the load, display, close and revenue
 * callbacks. A resume from pause leads through a short wait to Show, and a close or a failed load
 * leads back to Load.
 */
#include "ads/formats/MAXAppOpenAds.h"

#include "ads/controller/MAXAdsController.h"
#include "ads/events/QFAdsEvent.h"
#include "ads/model/QFAds.h"
#include "ads/model/QFAdsConfig.h"
#include "ads/sdk/AdsSdks.h"
#include "engine/core/MainThread.h"
#include "framework/config/IRemoteConfigHost.h"

namespace Quofen::Ads {

using services::adsim::AdError;
using services::adsim::AdInfo;

void MAXAppOpenAds::Initialize(const std::string& id) {
    m_adID = id;
    m_adInfo = QFAdInfo{QFAdsMediation::Applovin, id, QFAdsConfig::AD_FORMAT_APPOPEN, 0, ""};
    // The listener is registered for the app-open format, not for one unit id, so a later
    // Initialize with another id goes on using it.
    if (!m_listener) {
        engine::Ref<MAXAppOpenAds> self(this);
        services::adsim::MediationListener l;
        l.OnAdLoaded = [self](const std::string&, const AdInfo& info) {
            // Translated inside the callback, so the queued work carries its own value instead of
            // a reference to the SDK's object.
            const QFAdInfo translated = MAXAdsController::ToQFAdInfo(info);
            engine::MainThread::Post([self, translated] {
                if (!self) return;
                self->m_isAppOpenLoading = false;
                self->m_isLoaded = true;
                self->m_countRetry = 0;
                QFAdsEvent::AppOpen::OnAdRequestSuccess(translated);
            });
        };
        l.OnAdLoadFailed = [self](const std::string& unit, const AdError& error) {
            const QFAdError translated = MAXAdsController::ToQFAdError(unit, error);
            engine::MainThread::Post([self, translated] {
                if (!self) return;
                // Must be cleared before RetryLoad; otherwise the delayed Load would stop at its
                // guard and no further request would go out.
                self->m_isAppOpenLoading = false;
                self->m_isLoaded = false;
                QFAdsEvent::AppOpen::OnAdRequestFailed(translated);
                self->RetryLoad();
            });
        };
        // Captures no component, so it runs directly on the SDK's thread, and the showing flag is
        // set without waiting for the main-thread queue.
        l.OnAdDisplayed = [](const std::string&, const AdInfo& info) {
            QFAdsEvent::SetShowingAds(true);
            QFAdsEvent::AppOpen::OnAdShow(MAXAdsController::ToQFAdInfo(info));
        };
        l.OnAdHidden = [self](const std::string&, const AdInfo& info) {
            const QFAdInfo translated = MAXAdsController::ToQFAdInfo(info);
            engine::MainThread::Post([self, translated] {
                if (!self) return;
                QFAdsEvent::AppOpen::OnAdClosed(translated);
                QFAdsEvent::SetShowingAds(false);
                self->m_isLoaded = false;
                self->Load();
            });
        };
        l.OnAdRevenuePaid = [](const std::string&, const AdInfo& info) {
            QFAdImpressionData impression = MAXAdsController::ToImpression(info);
            // Overrides whatever currency the translated record has before either event sends it.
            impression.Currency = REVENUE_CURRENCY;
            QFAdsEvent::AppOpen::OnAdPaid(impression);
            QFAdsEvent::OnAdPaid(impression);
        };
        m_listener = AdsSdks::Mediation().AddListener(services::adsim::MediationFormat::AppOpen, l);
    }
    Load();
}

void MAXAppOpenAds::OnDestroy() {
    if (m_listener) AdsSdks::Mediation().RemoveListener(m_listener);
    m_listener = 0;
}

void MAXAppOpenAds::Load() {
    if (m_adID.empty() || m_isAppOpenLoading) return;
    QFAdsEvent::AppOpen::OnAdRequest();
    m_isAppOpenLoading = true;
    AdsSdks::Mediation().LoadAppOpenAd(m_adID);
}

bool MAXAppOpenAds::IsAvailable() {
    // Readiness comes from the SDK, not from m_isLoaded, and m_isEnable is not consulted, so
    // UpdateEnable does not hold this ad back. An empty id ends the test before the SDK is asked.
    return IRemoteConfigHost::Get().RemoteConfigData().AppOpenEnable && !m_adID.empty() &&
           AdsSdks::Mediation().IsAppOpenAdReady(m_adID);
}

void MAXAppOpenAds::OnApplicationPause(bool paused) {
    if (!paused && !QFAds::IsRemoveAds()) StartRoutine(ShowAfterResume());
}

engine::Routine MAXAppOpenAds::ShowAfterResume() {
    // This wait runs in real time, unlike the game-time back-off. Availability is tested after it,
    // so a change during the wait still counts.
    co_await engine::WaitForSecondsRealtime(RESUME_DELAY);
    Show();
}

void MAXAppOpenAds::Show() {
    // With no ad ready this does nothing and requests nothing; new loads come from Initialize, a
    // close or a retry.
    if (!IsAvailable() || QFAdsEvent::ShowingAds()) return;
    AdsSdks::Mediation().ShowAppOpenAd(m_adID);
}

}  // namespace Quofen::Ads
