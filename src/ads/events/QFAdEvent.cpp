/*
 * Numbers subscriptions from one counter shared by all event types.
 */
#include "ads/events/QFAdEvent.h"

#include <atomic>

namespace Quofen::Ads::detail {

std::uint64_t NextAdSubscriptionId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order suffices: ids need only differ, not order other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Quofen::Ads::detail
