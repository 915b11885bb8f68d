#pragma once

#include <functional>

namespace Quofen {

class RemoteConfigView;

// The ads façade and its event hub, as far as the game data needs them.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual void InitConsent(bool force) {}
    virtual void SetupConfig(const RemoteConfigView& config) {}
    // Calls `onShown` for every interstitial and rewarded ad shown, from
    // whatever thread the ads SDK reports on.
    virtual void SubscribeAdShown(std::function<void()> onShown) {}
};

} // namespace Quofen
