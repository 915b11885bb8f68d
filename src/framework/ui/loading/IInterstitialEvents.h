#pragma once
// The interstitial-closed signal as the loading overlays hear it. Until the
// ads framework installs its own (Port<IInterstitialEvents>::Set), this one
// serves: whoever closes an interstitial calls PostInterstitialClosed.
#include <functional>

#include "engine/core/Signal.h"

namespace engine {
class Object;
}

namespace Quofen {

class IInterstitialEvents {
public:
    virtual ~IInterstitialEvents() = default;
    // The callback is dropped once its owner dies.
    virtual void SubscribeInterstitialClosed(const engine::Object* owner, std::function<void()> callback) {
        m_closed.Connect(owner, std::move(callback));
    }
    virtual void PostInterstitialClosed() { m_closed.Emit(); }

private:
    engine::Signal<> m_closed;
};

}  // namespace Quofen
