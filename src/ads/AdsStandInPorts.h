#pragma once
// The ads stand-in as the game data and the loading overlays hear it, until
// the ads framework installs its own façade: consent and configuration go to
// the stand-in, every interstitial and rewarded show reaches the first-days
// ad count, and an interstitial's close ends the ad-break overlay.
#include <memory>

#include "ads/AdsManagerStandIn.h"
#include "framework/ui/loading/IInterstitialEvents.h"
#include "framework/ports/IAdsService.h"

namespace Quofen::Ads {

class AdsStandInService final : public IAdsService {
public:
    explicit AdsStandInService(std::shared_ptr<AdsManagerStandIn> ads) : m_ads(std::move(ads)) {}

    void InitConsent(bool force) override { m_ads->InitConsent(force); }
    void SetupConfig(const RemoteConfigView& config) override { m_ads->SetupConfig(config); }
    void SubscribeAdShown(std::function<void()> onShown) override;

private:
    std::shared_ptr<AdsManagerStandIn> m_ads;
};

class AdsStandInInterstitialEvents final : public IInterstitialEvents {
public:
    // Listens to the stand-in's interstitial-closed report for as long as
    // this object lives.
    static std::shared_ptr<AdsStandInInterstitialEvents> Over(const std::shared_ptr<AdsManagerStandIn>& ads);
    ~AdsStandInInterstitialEvents() override;

private:
    std::weak_ptr<AdsManagerStandIn> m_ads;
    int m_token = 0;
};

}  // namespace Quofen::Ads
