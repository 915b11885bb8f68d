/*
 * Manages a bottom banner that asks the SDK for its collapsible form. Initialize only stores the
 * unit and position; the first request waits for a call to Load, which replaces the view, requests
 * an ad and hides the view at once. Show works only after the load has succeeded, and failures are
 * retried through the base class.
 */
#include "ads/formats/AdmobBannerCollapsible.h"

#include "ads/events/QFAdsEvent.h"
#include "ads/model/QFAdsConfig.h"
#include "ads/sdk/AdsSdks.h"
#include "engine/core/MainThread.h"

namespace Quofen::Ads {

void AdmobBannerCollapsible::Initialize(const std::string& id, int targetPos) {
    m_adID = id;
    m_targetPosition = targetPos;
    m_adInfo = QFAdInfo{QFAdsMediation::Admob, id, QFAdsConfig::AD_FORMAT_BANNER_COLLAPSIBLE, 0, ""};
    m_adImpressionData = QFAdImpressionData{};
    m_adImpressionData.Mediation = QFAdsMediation::Admob;
    m_adImpressionData.NetworkName = QFAdsConfig::AD_NETWORK_GOOGLE;
    m_adImpressionData.UnitName = id;
    // Paid records carry the plain banner format, while the request, click and close events use
    // m_adInfo with the collapsible one.
    m_adImpressionData.Format = QFAdsConfig::AD_FORMAT_BANNER;
}

void AdmobBannerCollapsible::Load() {
    // A position other than 1 returns before the request event, so it causes neither a failure nor
    // a retry.
    if (m_adID.empty() || m_targetPosition != 1) return;
    DestroyAds();
    QFAdsEvent::BannerCollapsible::OnAdRequest();
    m_isLoaded = false;
    m_isShowing = false;
    m_bannerCollapsible = AdsSdks::Network().CreateBannerView(m_adID, services::adsim::AdSize::Banner(),
                                                             services::adsim::AdViewPosition::BottomCenter);
    services::adsim::AdRequest request;
    // The extra names the same screen edge as the view's BottomCenter position; change the two
    // together.
    request.Extras[COLLAPSIBLE] = AD_POSITION_BOTTOM;

    services::adsim::BannerView& view = *m_bannerCollapsible;
    engine::Ref<AdmobBannerCollapsible> self(this);
    view.OnBannerAdLoadFailed = [self](const services::adsim::LoadAdError& error) {
        const std::string message = error.Message;
        engine::MainThread::Post([self, message] {
            if (!self) return;
            QFAdsEvent::BannerCollapsible::OnAdRequestFailed(QFAdError(self->m_adID, message));
            self->RetryLoad();
        });
    };
    view.OnBannerAdLoaded = OnMainThread([this] {
        m_isLoaded = true;
        m_countRetry = 0;
        QFAdsEvent::BannerCollapsible::OnAdRequestSuccess(m_adInfo);
    });
    const QFAdInfo info = m_adInfo;
    view.OnAdFullScreenContentOpened = [info] { QFAdsEvent::BannerCollapsible::OnAdClicked(info); };
    view.OnAdFullScreenContentClosed = [info] { QFAdsEvent::BannerCollapsible::OnAdClosed(info); };
    view.OnAdPaid = [self](const services::adsim::AdValue& value) {
        engine::MainThread::Post([self, value] {
            if (!self) return;
            // Fills in revenue and currency, so it must come before the two events that pass the
            // record on.
            self->StorePaid(value);
            QFAdsEvent::Banner::OnAdPaid(self->m_adImpressionData);
            QFAdsEvent::OnAdPaid(self->m_adImpressionData);
        });
    };
    view.LoadAd(request);
    // Keeps the view off screen when the load completes; Show is what reveals it.
    view.Hide();
}

void AdmobBannerCollapsible::Show() {
    // A Show that comes too early is dropped, not remembered, so the caller has to repeat it after
    // the load.
    if (!m_isLoaded || !m_bannerCollapsible) return;
    m_bannerCollapsible->Show();
    m_isShowing = true;
}

void AdmobBannerCollapsible::Hide() {
    if (!m_isShowing || !m_bannerCollapsible) return;
    m_bannerCollapsible->Hide();
    m_isShowing = false;
}

void AdmobBannerCollapsible::DestroyAds() {
    if (!m_bannerCollapsible) return;
    m_bannerCollapsible->Destroy();
    m_bannerCollapsible.reset();
    m_isLoaded = false;
    m_isShowing = false;
}

}  // namespace Quofen::Ads
