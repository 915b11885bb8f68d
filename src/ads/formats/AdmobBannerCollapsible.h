#pragma once
// The second ads SDK's collapsible banner, bottom position only; loaded on
// request and kept hidden until shown. Its paid impressions count as banner
// impressions.
#include <memory>

#include "ads/formats/QFAdFormat.h"
#include "services/adsim/NetworkAds.h"

namespace Quofen::Ads {

class AdmobBannerCollapsible : public QFAdFormat {
public:
    static constexpr const char* LOG_TAG = "[Ads] BannerCollapsible";
    static constexpr const char* COLLAPSIBLE = "collapsible";
    static constexpr const char* AD_POSITION_BOTTOM = "bottom";

    using QFAdFormat::Initialize;
    void Initialize(const std::string& id, int targetPos) override;
    void Show() override;
    void Hide() override;
    void Load() override;
    void DestroyAds() override;

    services::adsim::BannerView* View() const { return m_bannerCollapsible.get(); }

    void OnDestroy() override { DestroyAds(); }

private:
    std::shared_ptr<services::adsim::BannerView> m_bannerCollapsible;
    int m_targetPosition = 0;
};

}  // namespace Quofen::Ads
