#include "gameplay/ports/AdsManager.h"

#include "ads/AdsManagerStandIn.h"

namespace Quofen::Ads {

namespace {
std::shared_ptr<AdsManager>& Slot() {
    static std::shared_ptr<AdsManager> slot;
    return slot;
}
} // namespace

AdsManager& AdsManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<AdsManagerStandIn>();
    return *slot;
}

void AdsManager::Set(std::shared_ptr<AdsManager> manager) { Slot() = std::move(manager); }

void AdsManager::Reset() { Slot().reset(); }

} // namespace Quofen::Ads
