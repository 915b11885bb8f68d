#pragma once
// Whether ads are off for this player, mirrored for the ad components. The
// ads façade sets it on every ads-status change; SDK threads read it.
#include <atomic>

namespace Quofen::Ads {

class QFAds {
public:
    static bool IsRemoveAds() { return s_isRemoveAds.load(std::memory_order_relaxed); }
    static void SetIsRemoveAds(bool value) { s_isRemoveAds.store(value, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> s_isRemoveAds{false};
};

}  // namespace Quofen::Ads
