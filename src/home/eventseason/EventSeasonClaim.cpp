/*
 * Turns finished rewarded ads into a season claim. WatchAd gives the ads port a callback that, on
 * success, goes through OnAdRewarded, where the watched count in the profile's user data is
 * raised, saved and compared with AdsPrice. AdsText reads the same count and price, so the label
 * matches the claim rule. ClaimFree bypasses the count and goes straight to the database.
 */
#include "home/eventseason/EventSeasonClaim.h"

#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"

namespace Quofen::Brevani::EventSeason {

int32_t EventSeasonClaim::AdsPrice()
{
    GameManager* game = GameManager::TryGetInstance();
    // 2 serves both as the default for the config key and as the price while there is no
    // GameManager.
    return game ? game->RemoteConfigData().GetInt("EventSeasonAdsPrice", 2) : 2;
}

bool EventSeasonClaim::ShowsFreeButtonOnly()
{
    ProfileManager* profile = ProfileManager::TryGetInstance();
    return profile && profile->IsSubscription();
}

std::string EventSeasonClaim::AdsText()
{
    const int32_t price = AdsPrice();
    // At this price a single ad claims, so there is no progress to show.
    if (price <= 1)
        return FREE_TEXT;
    ProfileManager* profile = ProfileManager::TryGetInstance();
    const int32_t watched = profile ? profile->UserData().EventSeasonAdsRewardCount : 0;
    return std::to_string(watched) + "/" + std::to_string(price);
}

bool EventSeasonClaim::OnAdRewarded(const EventSeasonModel& season)
{
    auto& profile = *ProfileManager::Instance();
    auto& database = *EventSeasonDatabase::Instance();
    // Checked before counting, so an ad for a season that can't be claimed leaves the count
    // unchanged.
    if (!database.IsClaimable(season))
        return false;
    profile.UserData().EventSeasonAdsRewardCount += 1;
    profile.SaveLocalUserData(true);
    Port<ITrackingService>::Get().LogEvent("view_ads_to_take_event_season_rewards");
    // Reaching or passing the price claims: a count raised past it must not
    // strand the season.
    if (profile.UserData().EventSeasonAdsRewardCount >= AdsPrice())
        return database.ClaimEventSeasonRewards(season);
    return false;
}

void EventSeasonClaim::WatchAd(const EventSeasonModel& season, std::function<void(bool claimed)> changed)
{
    // The callback keeps the id rather than the reference, which may be gone when the ad ends, and
    // looks the season up again.
    const std::string id = season.ID;
    Port<IAdsManager>::Get().ViewRewardedVideo(
        PLACEMENT,
        [id, changed](bool success) {
            if (!success)
                return;
            const auto* current = EventSeasonDatabase::Instance()->GetSeason(id);
            if (!current)
                return;
            const bool claimed = OnAdRewarded(*current);
            if (changed)
                changed(claimed);
        },
        true);
}

bool EventSeasonClaim::ClaimFree(const EventSeasonModel& season)
{
    if (SoundManager* sound = SoundManager::TryGetInstance())
        sound->PlayButtonSound();
    return EventSeasonDatabase::Instance()->ClaimEventSeasonRewards(season);
}

} // namespace Quofen::Brevani::EventSeason
