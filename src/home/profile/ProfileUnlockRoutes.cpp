/*
 * Reduces plain flags about an item and its event to the route and the buttons the profile shows.
 * XMasRoute or SeasonRoute first turns the event's state into a route, and Buttons then weighs
 * that route against the item's price. Nothing is stored or looked up here, so equal arguments
 * give equal results.
 */
#include "home/profile/ProfileUnlockRoutes.h"

namespace Quofen::Tessiro::UI {

ProfileEventRoute ProfileUnlockRoutes::XMasRoute(bool isPlayingEventXMas, bool isXMasTutCompleted) {
    if (isPlayingEventXMas) return ProfileEventRoute::Playing;
    return isXMasTutCompleted ? ProfileEventRoute::Closed : ProfileEventRoute::NotJoined;
}

ProfileEventRoute ProfileUnlockRoutes::SeasonRoute(bool seasonInTable, bool isCurrentSeason, bool isExpiredForPlayer) {
    if (!seasonInTable) return ProfileEventRoute::Closed;
    if (isCurrentSeason) return ProfileEventRoute::Playing;
    return isExpiredForPlayer ? ProfileEventRoute::Closed : ProfileEventRoute::NotJoined;
}

ProfileButtons ProfileUnlockRoutes::Buttons(bool usable, bool inUse, UserProfilePrice price, bool vipUnlock,
                                            ProfileEventRoute eventRoute) {
    ProfileButtons buttons;
    buttons.inUse = inUse;
    // A usable item is settled here whatever its price: in use it shows the in-use mark alone,
    // otherwise the use button alone.
    if (usable) {
        buttons.use = !inUse;
        return buttons;
    }
    const bool eventItem = price == UserProfilePrice::EventXMas || price == UserProfilePrice::EventSeason;
    if (eventItem && eventRoute != ProfileEventRoute::Closed)
        buttons.unlockEvent = true;
    else if (!(price == UserProfilePrice::VIP && vipUnlock))
        // An event that is over, a subscriber item while subscriptions are
        // off, an unknown price: all of them are unlocked by an ad.
        buttons.unlockAds = true;
    return buttons;
}

}  // namespace Quofen::Tessiro::UI
