/*
 * Keeps one app-open ad in hand and shows it when the app returns to the foreground. Initialize
 * starts the first load and subscribes to app-state changes; a foreground change goes to the main
 * thread, waits for the end of the frame and then tries Show. Closing the ad or failing to show it
 * drops it and loads the next. SDK callbacks that change the component are queued on the main
 * thread, where the state flags are read and written.
 */
#include "ads/formats/AdmobAppOpenAds.h"

#include "ads/events/QFAdsEvent.h"
#include "ads/model/QFAds.h"
#include "ads/model/QFAdsConfig.h"
#include "ads/sdk/AdsSdks.h"
#include "engine/core/MainThread.h"
#include "framework/core/QFLog.h"

namespace Quofen::Ads {

using services::adsim::AppState;

void AdmobAppOpenAds::Initialize(const std::string& id) {
    m_adID = id;
    m_adInfo = QFAdInfo{QFAdsMediation::Admob, id, QFAdsConfig::AD_FORMAT_APPOPEN, 0, ""};
    m_adImpressionData = QFAdImpressionData{};
    m_adImpressionData.Mediation = QFAdsMediation::Admob;
    m_adImpressionData.NetworkName = QFAdsConfig::AD_NETWORK_GOOGLE;
    m_adImpressionData.UnitName = id;
    m_adImpressionData.Format = QFAdsConfig::AD_FORMAT_APPOPEN;
    Load();
    // 0 means no listener. A repeated Initialize switches the unit id and tries a load, but keeps
    // the existing subscription instead of adding a second one, which would start two shows per
    // foreground change.
    if (!m_appStateListener) {
        engine::Ref<AdmobAppOpenAds> self(this);
        m_appStateListener = AdsSdks::Network().AddAppStateListener([self](AppState state) {
            // Ads off for this player: no app-open ad at all.
            if (QFAds::IsRemoveAds()) return;
            engine::MainThread::Post([self, state] {
                if (self) self->OnAppStateChanged(state);
            });
        });
    }
}

void AdmobAppOpenAds::OnDestroy() {
    if (m_appStateListener) AdsSdks::Network().RemoveAppStateListener(m_appStateListener);
    m_appStateListener = 0;
}

void AdmobAppOpenAds::OnAppStateChanged(AppState state) {
    // m_isEnable starts false and Initialize leaves it alone, so nothing is shown until
    // UpdateEnable(true) is called.
    if (m_isEnable && state == AppState::Foreground) StartRoutine(ShowAtEndOfFrame());
}

engine::Routine AdmobAppOpenAds::ShowAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    Show();
}

void AdmobAppOpenAds::Load() {
    if (m_adID.empty() || m_isAppOpenLoading) return;
    QFAdsEvent::AppOpen::OnAdRequest();
    m_isAppOpenLoading = true;
    engine::Ref<AdmobAppOpenAds> self(this);
    AdsSdks::Network().LoadAppOpenAd(
        m_adID, {},
        [self](std::shared_ptr<services::adsim::AppOpenAd> ad, std::optional<services::adsim::LoadAdError> error) {
            std::string message = error ? error->Message : "";
            // A missing ad counts as a failure even without an error, so OnLoaded stores only a
            // non-null ad.
            const bool failed = error.has_value() || !ad;
            engine::MainThread::Post([self, ad, message, failed] {
                if (self) self->OnLoaded(ad, message, failed);
            });
        });
}

void AdmobAppOpenAds::OnLoaded(std::shared_ptr<services::adsim::AppOpenAd> ad, std::string error, bool failed) {
    // Cleared on both outcomes, and before RetryLoad: while it is set, Load returns at its guard
    // and the retry would request nothing.
    m_isAppOpenLoading = false;
    if (failed) {
        QFAdsEvent::AppOpen::OnAdRequestFailed(QFAdError(m_adID, error));
        RetryLoad();
        return;
    }
    m_appOpenAds = std::move(ad);
    m_isLoaded = true;
    m_countRetry = 0;
    m_loadTimeAppOpen = engine::DateTime::UtcNow();
    QFAdsEvent::AppOpen::OnAdRequestSuccess(m_adInfo);
}

bool AdmobAppOpenAds::IsAvailable() {
    if (!m_appOpenAds) return false;
    // The limit itself counts as expired: at 14399 s the ad is still offered, at 14400 s it is
    // dropped. This runs before the m_isEnable test, so an expired ad is replaced even while the
    // format is disabled.
    if (engine::DateTime::UtcNow().SecondsSince(m_loadTimeAppOpen) >= EXPIRY_SECONDS) {
        // An ad held this long is no longer served; a fresh one replaces it.
        QFLog::LogTag(LOG_TAG, " The app-open ad expired; loading a new one");
        DropAd();
        Load();
        return false;
    }
    return m_isEnable;
}

void AdmobAppOpenAds::DropAd() {
    if (m_appOpenAds) m_appOpenAds->Destroy();
    m_appOpenAds.reset();
    m_isLoaded = false;
}

void AdmobAppOpenAds::Show() {
    // IsAvailable returns true only with m_appOpenAds set, which the dereference below relies on.
    // It can also drop an expired ad and start a load, so it is more than a query.
    if (!IsAvailable() || QFAdsEvent::ShowingAds()) return;
    services::adsim::AppOpenAd& ad = *m_appOpenAds;
    ad.OnAdFullScreenContentOpened = OnMainThread([this] {
        QFAdsEvent::SetShowingAds(true);
        QFAdsEvent::AppOpen::OnAdShow(m_adInfo);
    });
    const QFAdInfo info = m_adInfo;
    // Works on a copy of the info and touches no component state, so it needs no move to the main
    // thread.
    ad.OnAdClicked = [info] { QFAdsEvent::AppOpen::OnAdClicked(info); };
    ad.OnAdFullScreenContentClosed = OnMainThread([this] {
        QFAdsEvent::AppOpen::OnAdClosed(m_adInfo);
        QFAdsEvent::SetShowingAds(false);
        // The shown ad goes before the new request, so IsAvailable reports false until the
        // replacement has arrived.
        DropAd();
        Load();
    });
    engine::Ref<AdmobAppOpenAds> self(this);
    ad.OnAdFullScreenContentFailed = [self](const services::adsim::LoadAdError& error) {
        const std::string message = error.Message;
        engine::MainThread::Post([self, message] {
            if (!self) return;
            QFAdsEvent::AppOpen::OnAdShowFailed(QFAdError(self->m_adID, message));
            self->DropAd();
            self->Load();
        });
    };
    ad.OnAdPaid = [self](const services::adsim::AdValue& value) {
        engine::MainThread::Post([self, value] {
            if (!self) return;
            self->StorePaid(value);
            QFAdsEvent::AppOpen::OnAdPaid(self->m_adImpressionData);
            QFAdsEvent::OnAdPaid(self->m_adImpressionData);
        });
    };
    ad.Show();
}

}  // namespace Quofen::Ads
