#pragma once
// Turns a rarity of the Christmas bag into one prize, with fallbacks when
// the better prizes are all owned, and grants it. A draw is one change of
// the player record written at the tap (candies paid, rarity taken, prize
// granted, a candy prize kept as pending until it is claimed), so closing
// the popup or losing the process during the animation loses nothing.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "gamedata/items/UserProfileItem.h"
#include "gamedata/model/Rarity.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "home/xmas/XMasReward.h"

namespace Quofen::Tessiro {

class UI_PopUp_XMasReward;

class XMasRewardController : public engine::Behaviour {
public:
    XMasRewards rewards;
    // Cumulative thresholds out of 100: candies below the first, a song
    // below the second, a frame above.
    std::array<float, 2> commonRewardRates{50, 80};

    // Christmas items in catalogue order; the Available ones are those the
    // player cannot use yet.
    std::vector<UserProfileItem> XMasAvatars() const;
    std::vector<UserProfileItem> XMasFrames() const;
    std::vector<UserProfileItem> AvailableXMasAvatars() const;
    std::vector<UserProfileItem> AvailableXMasFrames() const;
    std::vector<ThemesInGameConfig> AvailableXMasThemes() const;

    // The prize of a rarity (never fails: it falls through to candies).
    XMasReward Resolve(Rarity rarity) const;
    // The common prize a draw r (0 to 100) picks: 0 candies, 1 song, 2 frame.
    int CommonPriority(float r) const;
    // -1 draws the priority from commonRewardRates; 2 frame, 1 song, else candies.
    XMasReward TakeCommonReward(int priority) const;
    // Unlocks the item, or adds a candy prize to the record's pending candies.
    void Grant(const XMasReward& reward) const;
    // Resolves and grants.
    XMasReward TakeGachaReward(Rarity rarity) const;
    // The whole draw: nothing with fewer than the price in candies; else the
    // price paid, the bag's next rarity resolved and granted, and the record
    // written before it returns.
    std::optional<XMasReward> Draw() const;

    // Opens the reward popup on a stored prize; null without a popup layer.
    static UI_PopUp_XMasReward* ShowReward(const XMasReward& reward);
};

} // namespace Quofen::Tessiro
