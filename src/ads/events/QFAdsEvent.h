#pragma once
// The ad event hub. Ad components raise what happens to every ad (request,
// request failed, request success, show, show failed, clicked, closed,
// paid) here instead of calling their listeners; the façade, the ad-break
// overlay, the result screens and the profile's tracking subscribe.
//
//   QFAdsEvent::Interstitial::OnAdShowEvent.Subscribe(this, &ResultScreen::OnInterstitialShown);
//   QFAdsEvent::Interstitial::OnAdShow(info);   // raised by the controller
//
// Events are raised on whatever thread the SDK reports on; subscribers that
// touch game state or UI move their work to the main thread themselves.
#include <atomic>

#include "ads/events/QFAdEvent.h"
#include "ads/model/QFAdError.h"
#include "ads/model/QFAdImpressionData.h"
#include "ads/model/QFAdInfo.h"
#include "framework/core/SingletonMono.h"

namespace Quofen::Ads {

// The events every format has but the paid one.
template <class Tag>
struct QFAdFormatEventsBase {
    static inline QFAdEvent<> OnAdRequestEvent;
    static inline QFAdEvent<const QFAdError&> OnAdRequestFailedEvent;
    static inline QFAdEvent<const QFAdInfo&> OnAdRequestSuccessEvent;
    static inline QFAdEvent<const QFAdInfo&> OnAdShowEvent;
    static inline QFAdEvent<const QFAdError&> OnAdShowFailedEvent;
    static inline QFAdEvent<const QFAdInfo&> OnAdClickedEvent;
    static inline QFAdEvent<const QFAdInfo&> OnAdClosedEvent;

    static void OnAdRequest() { OnAdRequestEvent.Raise(); }
    static void OnAdRequestFailed(const QFAdError& error) { OnAdRequestFailedEvent.Raise(error); }
    static void OnAdRequestSuccess(const QFAdInfo& info) { OnAdRequestSuccessEvent.Raise(info); }
    static void OnAdShow(const QFAdInfo& info) { OnAdShowEvent.Raise(info); }
    static void OnAdShowFailed(const QFAdError& error) { OnAdShowFailedEvent.Raise(error); }
    static void OnAdClicked(const QFAdInfo& info) { OnAdClickedEvent.Raise(info); }
    static void OnAdClosed(const QFAdInfo& info) { OnAdClosedEvent.Raise(info); }
};

template <class Tag>
struct QFAdFormatEvents : QFAdFormatEventsBase<Tag> {
    // Each subscriber gets its own copy of the impression.
    static inline QFAdEvent<QFAdImpressionData> OnAdPaidEvent;
    static void OnAdPaid(const QFAdImpressionData& impression) { OnAdPaidEvent.Raise(impression); }
};

class QFAdsEvent : public SingletonMono<QFAdsEvent> {
public:
    static constexpr const char* TYPE_NAME = "QFAdsEvent";

    struct Interstitial : QFAdFormatEvents<Interstitial> {};
    struct Rewarded : QFAdFormatEvents<Rewarded> {};
    struct Banner : QFAdFormatEvents<Banner> {};
    struct AppOpen : QFAdFormatEvents<AppOpen> {};
    // Its paid impressions go to Banner.
    struct BannerCollapsible : QFAdFormatEventsBase<BannerCollapsible> {};

    // Raised once when the mediation SDK has started.
    static inline QFAdEvent<> OnSDKInitializeSuccessEvent;
    // Every paid impression of every format.
    static inline QFAdEvent<QFAdImpressionData> OnAdPaidEvent;
    static void OnSDKInitializeSuccess() { OnSDKInitializeSuccessEvent.Raise(); }
    static void OnAdPaid(const QFAdImpressionData& data) { OnAdPaidEvent.Raise(data); }

    // A full-screen ad (interstitial, rewarded, app-open) is on screen. The
    // SDKs set it from their own threads, so it is one process-wide atomic
    // flag, read and written through the instance or without one.
    bool IsShowingAds() const { return ShowingAds(); }
    void SetIsShowingAds(bool value) { SetShowingAds(value); }
    static bool ShowingAds() { return s_isShowingAds.load(std::memory_order_acquire); }
    static void SetShowingAds(bool value) { s_isShowingAds.store(value, std::memory_order_release); }

private:
    static inline std::atomic<bool> s_isShowingAds{false};
};

}  // namespace Quofen::Ads
