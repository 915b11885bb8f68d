#pragma once
// Which unlock route the profile offers for the previewed avatar or frame:
// the rules alone, without screens, so every row of the table can be asked.
#include "gamedata/items/UserProfilePrice.h"

namespace Quofen::Tessiro::UI {

// How an event item's route stands for the player, fixed when the event
// button is set up.
enum class ProfileEventRoute {
    Closed,     // the event is over for the player (or unknown): the item is an ads item
    Playing,    // state 0: the event runs; the button opens its popup
    NotJoined,  // state -1: never joined; the button shows a hint
};

struct ProfileButtons {
    bool unlockEvent = false;
    bool unlockAds = false;
    bool use = false;
    bool inUse = false;

    bool operator==(const ProfileButtons&) const = default;
};

class ProfileUnlockRoutes {
public:
    // The Christmas route: open while the event runs for the player, or
    // before the player ever joined (the tutorial is not completed).
    static ProfileEventRoute XMasRoute(bool isPlayingEventXMas, bool isXMasTutCompleted);
    // The season route: the season must be in the table; open while it is
    // the current season, or while it is not over for the player.
    static ProfileEventRoute SeasonRoute(bool seasonInTable, bool isCurrentSeason, bool isExpiredForPlayer);

    // The buttons for the previewed item. `vipUnlock` is the item's subscriber
    // test (a VIP price with the remote switch on); `eventRoute` the route of
    // its event (ignored for other prices).
    static ProfileButtons Buttons(bool usable, bool inUse, UserProfilePrice price, bool vipUnlock,
                                  ProfileEventRoute eventRoute);
};

}  // namespace Quofen::Tessiro::UI
