#pragma once
// The second ads SDK's anchored adaptive banner, at the bottom for banner
// position 1 and at the top otherwise. It loads 1 s after its set-up and
// again after each failure; a banner that loads while the game has banners
// hidden is hidden at once.
#include <memory>

#include "ads/formats/QFAdFormat.h"
#include "services/adsim/NetworkAds.h"

namespace Quofen::Ads {

class AdmobBannerAds : public QFAdFormat {
public:
    static constexpr const char* LOG_TAG = "[Ads] AdmobBanner";

    using QFAdFormat::Initialize;
    void Initialize(const std::string& id, int targetPos) override;
    void Show() override;
    void Hide() override;
    void Load() override;
    void DestroyAds() override;

    int BannerHeight() const { return m_bannerHeight; }
    services::adsim::BannerView* View() const { return m_bannerAds.get(); }

    void OnDestroy() override { DestroyAds(); }

private:
    std::shared_ptr<services::adsim::BannerView> m_bannerAds;
    int m_targetPosition = 0;
    int m_bannerHeight = 0;
    bool m_allowBannerShow = false;
    services::adsim::AdSize m_bannerAdSize;
};

}  // namespace Quofen::Ads
