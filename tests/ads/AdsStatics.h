#pragma once
// The ads framework keeps its start-up state, its settings override, the
// installed SDKs and the showing and remove-ads flags in statics; each test
// rig puts them back as a fresh process has them, before and after a test.
#include <optional>

#include "ads/controller/MAXAdsController.h"
#include "ads/events/QFAdsEvent.h"
#include "ads/model/QFAds.h"
#include "ads/sdk/AdsSdks.h"
#include "ads/settings/QFAdsSettings.h"

namespace Quofen::Ads::testing {

inline void ResetAdsStatics() {
    AdsSdks::Reset();
    QFAdsSettings::Override(std::nullopt);
    MAXAdsController::ResetInitState();
    QFAdsEvent::SetShowingAds(false);
    QFAds::SetIsRemoveAds(false);
}

}  // namespace Quofen::Ads::testing
