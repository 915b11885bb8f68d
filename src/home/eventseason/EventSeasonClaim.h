#pragma once
// The claim route the season popup and the shop's season card share: the
// ads button counts rewarded ads up to the remote price, the free button
// (subscribers) claims at once.
#include <functional>
#include <string>

namespace Quofen::Brevani::EventSeason {

struct EventSeasonModel;

class EventSeasonClaim {
public:
    static constexpr const char* PLACEMENT = "event_summer";
    static constexpr const char* FREE_TEXT = "FREE";

    // Ads needed, from the remote "EventSeasonAdsPrice".
    static int32_t AdsPrice();
    static bool ShowsFreeButtonOnly();
    // "{watched}/{price}", or "FREE" when the price is 1 or less.
    static std::string AdsText();
    // Asks for a rewarded ad; each reward counts and the one that reaches
    // the price claims. `changed(claimed)` runs after each reward.
    static void WatchAd(const EventSeasonModel& season, std::function<void(bool claimed)> changed);
    // Counts one rewarded ad; true when it claimed the season.
    static bool OnAdRewarded(const EventSeasonModel& season);
    static bool ClaimFree(const EventSeasonModel& season);
};

} // namespace Quofen::Brevani::EventSeason
