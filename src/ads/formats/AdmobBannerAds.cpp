/*
 * Holds one banner view and rebuilds it on each load. Initialize waits a second and calls Load,
 * which destroys the old view, creates a new one, attaches the callbacks and sends the request.
 * Show and Hide also record the game's latest wish in m_allowBannerShow, so a load that finishes
 * later can follow it. A failure comes back to Load through the back-off.
 */
#include "ads/formats/AdmobBannerAds.h"

#include <cmath>

#include "ads/events/QFAdsEvent.h"
#include "ads/model/QFAdsConfig.h"
#include "ads/sdk/AdsSdks.h"
#include "engine/core/MainThread.h"
#include "engine/core/Screen.h"

namespace Quofen::Ads {

using services::adsim::AdViewPosition;

void AdmobBannerAds::Initialize(const std::string& id, int targetPos) {
    m_adID = id;
    m_targetPosition = targetPos;
    m_isEnable = true;
    m_adInfo = QFAdInfo{QFAdsMediation::Admob, id, QFAdsConfig::AD_FORMAT_BANNER, 0, ""};
    m_adImpressionData = QFAdImpressionData{};
    m_adImpressionData.Mediation = QFAdsMediation::Admob;
    m_adImpressionData.NetworkName = QFAdsConfig::AD_NETWORK_GOOGLE;
    m_adImpressionData.UnitName = id;
    m_adImpressionData.Format = QFAdsConfig::AD_FORMAT_BANNER;
    StartRoutine(LoadAfter(1));
}

void AdmobBannerAds::Load() {
    // Position 0 means no banner: nothing is requested and no retry is queued.
    if (m_adID.empty() || m_targetPosition == 0) return;
    DestroyAds();
    QFAdsEvent::Banner::OnAdRequest();
    m_isLoaded = false;
    m_isShowing = false;
    // The adaptive size is worked out while no height is known and reused by later loads. Pixels
    // become density-independent units at 160 per inch: 1080 px at 420 dpi gives 411.4, rounded to
    // 411.
    if (m_bannerHeight == 0) {
        const int widthDp = static_cast<int>(std::lround(engine::Screen::width() * 160.0f / engine::Screen::dpi()));
        const auto orientation = engine::Screen::width() > engine::Screen::height()
                                     ? services::adsim::Orientation::Landscape
                                     : services::adsim::Orientation::Portrait;
        m_bannerAdSize = services::adsim::AdSize::AnchoredAdaptive(widthDp, orientation);
    }
    m_bannerAds = AdsSdks::Network().CreateBannerView(
        m_adID, m_bannerAdSize, m_targetPosition == 1 ? AdViewPosition::BottomCenter : AdViewPosition::TopCenter);
    m_bannerHeight = static_cast<int>(m_bannerAds->GetHeightInPixels());

    services::adsim::BannerView& view = *m_bannerAds;
    engine::Ref<AdmobBannerAds> self(this);
    view.OnBannerAdLoadFailed = [self](const services::adsim::LoadAdError& error) {
        const std::string message = error.Message;
        engine::MainThread::Post([self, message] {
            if (!self) return;
            QFAdsEvent::Banner::OnAdRequestFailed(QFAdError(self->m_adID, message));
            self->RetryLoad();
        });
    };
    view.OnBannerAdLoaded = OnMainThread([this] {
        const bool allowed = m_allowBannerShow;
        // Must be set before Hide, which reaches the view only when the banner counts as loaded;
        // otherwise a banner the game has hidden would stay on screen.
        m_isLoaded = true;
        m_countRetry = 0;
        if (!allowed) Hide();
        else m_isShowing = true;
        QFAdsEvent::Banner::OnAdRequestSuccess(m_adInfo);
    });
    const QFAdInfo info = m_adInfo;
    view.OnAdFullScreenContentOpened = [info] { QFAdsEvent::Banner::OnAdClicked(info); };
    view.OnAdFullScreenContentClosed = [info] { QFAdsEvent::Banner::OnAdClosed(info); };
    view.OnAdPaid = [self](const services::adsim::AdValue& value) {
        engine::MainThread::Post([self, value] {
            if (!self) return;
            self->StorePaid(value);
            QFAdsEvent::Banner::OnAdPaid(self->m_adImpressionData);
            QFAdsEvent::OnAdPaid(self->m_adImpressionData);
        });
    };
    view.LoadAd({});
}

void AdmobBannerAds::Show() {
    // Recorded even when nothing is loaded yet, so an early Show takes effect once the load
    // finishes.
    m_allowBannerShow = true;
    if (!m_isLoaded || !m_bannerAds) return;
    m_bannerAds->Show();
    m_isShowing = true;
}

void AdmobBannerAds::Hide() {
    m_allowBannerShow = false;
    m_isShowing = false;
    if (m_isLoaded && m_bannerAds) m_bannerAds->Hide();
}

void AdmobBannerAds::DestroyAds() {
    if (!m_bannerAds) return;
    m_bannerAds->Destroy();
    m_bannerAds.reset();
    // m_allowBannerShow and m_bannerHeight are kept, so the next view follows the game's last Show
    // or Hide and has the same size.
    m_isLoaded = false;
    m_isShowing = false;
}

}  // namespace Quofen::Ads
