#include "ads/AdsStandInPorts.h"

namespace Quofen::Ads {

void AdsStandInService::SubscribeAdShown(std::function<void()> onShown) {
    if (!onShown) return;
    // The first listener gets a copy and the second takes the original, so this order matters.
    m_ads->AddInterstitialShownListener(onShown);
    m_ads->AddRewardedShownListener(std::move(onShown));
}

std::shared_ptr<AdsStandInInterstitialEvents> AdsStandInInterstitialEvents::Over(
    const std::shared_ptr<AdsManagerStandIn>& ads) {
    auto events = std::make_shared<AdsStandInInterstitialEvents>();
    events->m_ads = ads;
    std::weak_ptr<AdsStandInInterstitialEvents> weak = events;
    events->m_token = ads->AddInterstitialClosedListener([weak] {
        if (auto self = weak.lock()) self->PostInterstitialClosed();
    });
    return events;
}

AdsStandInInterstitialEvents::~AdsStandInInterstitialEvents() {
    if (auto ads = m_ads.lock()) ads->RemoveInterstitialClosedListener(m_token);
}

}  // namespace Quofen::Ads
