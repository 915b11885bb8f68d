/*
 * Carries a Christmas draw from payment to prize. Draw takes the price, gets a rarity from
 * XMasGacha and passes it to TakeGachaReward, which first resolves it and then grants the result.
 * Resolve and its helpers only read the profile and choose through XMasRandom, while Grant changes
 * the player record. ShowReward displays a prize without granting anything.
 */
#include "home/xmas/XMasRewardController.h"

#include <algorithm>

#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/xmas/UI_PopUp_XMasReward.h"
#include "home/xmas/XMasGacha.h"
#include "home/xmas/XMasRandom.h"

namespace Quofen::Tessiro {

namespace {

bool Lists(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

template <class T>
const T& Pick(const std::vector<T>& items)
{
    // The list must not be empty, because the range would then run from 0 to -1. Callers check
    // this first.
    return items[static_cast<size_t>(XMasRandom::Range(0, static_cast<int>(items.size()) - 1))];
}

// Walks the catalogue rather than the ids, so the result keeps catalogue order and an id the
// catalogue lacks is dropped. The member pointer lets avatars and frames share the loop; it is
// consulted only when onlyUnusable is set.
std::vector<UserProfileItem> Listed(const std::vector<UserProfileItem>& catalogue, const std::vector<int32_t>& ids,
                                    bool (ProfileManager::*usable)(int32_t) const, bool onlyUnusable)
{
    std::vector<UserProfileItem> out;
    const auto* profile = ProfileManager::Instance();
    for (const auto& item : catalogue)
        if (Lists(ids, item.ID) && (!onlyUnusable || !(profile->*usable)(item.ID)))
            out.push_back(item);
    return out;
}

XMasReward Item(XMasRewardKind kind, int32_t id)
{
    XMasReward reward;
    reward.kind = kind;
    reward.id = id;
    return reward;
}

} // namespace

std::vector<UserProfileItem> XMasRewardController::XMasAvatars() const
{
    return Listed(UserProfileDatabase::Instance().ListAvatar, rewards.xmasAvatarIDs, &ProfileManager::IsAvatarUnlocked,
                  false);
}

std::vector<UserProfileItem> XMasRewardController::XMasFrames() const
{
    return Listed(UserProfileDatabase::Instance().ListFrame, rewards.xmasFrameIDs, &ProfileManager::IsFrameUnlocked,
                  false);
}

std::vector<UserProfileItem> XMasRewardController::AvailableXMasAvatars() const
{
    return Listed(UserProfileDatabase::Instance().ListAvatar, rewards.xmasAvatarIDs, &ProfileManager::IsAvatarUnlocked,
                  true);
}

std::vector<UserProfileItem> XMasRewardController::AvailableXMasFrames() const
{
    return Listed(UserProfileDatabase::Instance().ListFrame, rewards.xmasFrameIDs, &ProfileManager::IsFrameUnlocked,
                  true);
}

std::vector<ThemesInGameConfig> XMasRewardController::AvailableXMasThemes() const
{
    std::vector<ThemesInGameConfig> out;
    const auto* profile = ProfileManager::Instance();
    for (const auto& theme : ThemesInGameDatabase::Instance().ListThemes)
        if (Lists(rewards.xmasThemeIDs, theme.ID) && !profile->IsThemeOwned(theme.ID))
            out.push_back(theme);
    return out;
}

// Tries the prizes from best to most common, each step taking over when the one before has nothing
// left to give. An epic with all listed themes owned but one avatar still locked yields that
// avatar; with no avatar left either, it becomes a common draw.
XMasReward XMasRewardController::Resolve(Rarity rarity) const
{
    if (rarity == Rarity::Epic) {
        const auto themes = AvailableXMasThemes();
        if (!themes.empty())
            return Item(XMasRewardKind::Theme, Pick(themes).ID);
        // Lowering the rarity lets the next block handle the fallback as if a rare had been drawn.
        rarity = Rarity::Rare;
    }
    if (rarity == Rarity::Rare) {
        const auto avatars = AvailableXMasAvatars();
        if (!avatars.empty())
            return Item(XMasRewardKind::Avatar, Pick(avatars).ID);
    }
    return TakeCommonReward(-1);
}

int XMasRewardController::CommonPriority(float r) const
{
    // The thresholds must ascend, or the song range vanishes. With 50 and 80, a draw of 49.9 gives
    // candies, 50 gives a song and 80 a frame, so the odds are 50, 30 and 20 percent.
    return r < commonRewardRates[0] ? 0 : r < commonRewardRates[1] ? 1 : 2;
}

XMasReward XMasRewardController::TakeCommonReward(int priority) const
{
    if (priority == -1)
        priority = CommonPriority(XMasRandom::Percent());
    // The checks run from 2 downwards so that a failed choice can drop to the next: no frame left
    // leads to a song, no song left to candies. Priority 0 skips both blocks.
    if (priority == 2) {
        const auto frames = AvailableXMasFrames();
        if (!frames.empty())
            return Item(XMasRewardKind::Frame, Pick(frames).ID);
        priority = 1;
    }
    if (priority == 1) {
        auto* game = GameManager::Instance();
        const auto* profile = ProfileManager::Instance();
        std::vector<SongDataModel> songs;
        if (const auto* albums = game->GetAllSongAlbums())
            for (const auto& album : *albums)
                if (album.ID == rewards.xmasSongAlbumID) {
                    // Only songs of the event album that the player does not own yet are
                    // candidates.
                    for (auto& song : game->Music_GetListSongByID(album.SongIDs))
                        if (!profile->IsOwnedSongPremium(song))
                            songs.push_back(std::move(song));
                    break;
                }
        // When the event album is absent or fully owned, the choice widens to all locked songs.
        if (songs.empty())
            songs = game->Music_GetListSongLocked();
        if (!songs.empty()) {
            const SongDataModel& song = Pick(songs);
            XMasReward reward = Item(XMasRewardKind::Song, song.ID);
            // The whole song travels with the reward, since Grant unlocks it from this data and
            // not from the id. It is copied because the list ends with this block.
            reward.song = song;
            return reward;
        }
    }
    // A fresh reward already has the candy kind, so only the amount is filled in.
    XMasReward candy;
    candy.candyQuantity = rewards.candyQuantity;
    return candy;
}

void XMasRewardController::Grant(const XMasReward& reward) const
{
    auto* profile = ProfileManager::Instance();
    switch (reward.kind) {
    case XMasRewardKind::Theme:
        profile->UnlockTheme(reward.id);
        break;
    case XMasRewardKind::Avatar:
        profile->UnlockAvatar(reward.id);
        break;
    case XMasRewardKind::Frame:
        profile->UnlockFrame(reward.id);
        break;
    case XMasRewardKind::Song:
        // A song reward without its data unlocks nothing.
        if (reward.song)
            profile->UnlockSongPremium(*reward.song);
        break;
    // The amount is added to what is still pending, so several unclaimed prizes add up: 20 pending
    // plus a prize of 30 makes 50. A negative amount counts as zero.
    case XMasRewardKind::Candy:
        // Credited when the player claims it, once or doubled.
        profile->UserData().XMasPendingCandy += std::max(0, reward.candyQuantity);
        profile->SaveLocalUserData(true);
        break;
    }
}

XMasReward XMasRewardController::TakeGachaReward(Rarity rarity) const
{
    XMasReward reward = Resolve(rarity);
    Grant(reward);
    return reward;
}

std::optional<XMasReward> XMasRewardController::Draw() const
{
    auto* profile = ProfileManager::Instance();
    const int32_t candies = profile->CandyCollected();
    // A balance equal to the price is enough and leaves zero. Returning here, before the bag is
    // touched, means a refused draw uses up no rarity.
    if (candies < GameConfig::XMAS_GACHA_PRICE)
        return std::nullopt;
    profile->SetCandyCollected(candies - GameConfig::XMAS_GACHA_PRICE);
    XMasReward reward = TakeGachaReward(XMasGacha::TakeGacha());
    // Every part of the draw is in memory now; one write keeps them together.
    profile->FlushPendingSave();
    return reward;
}

UI_PopUp_XMasReward* XMasRewardController::ShowReward(const XMasReward& reward)
{
    auto* popups = UIPopUpManager::Instance();
    if (!popups)
        return nullptr;
    // The prize was settled earlier, so opening the popup on it again unlocks nothing twice.
    auto* popup = popups->CreatePopUp<UI_PopUp_XMasReward>(std::string(UI_PopUp_XMasReward::TEMPLATE_PATH),
                                                           PopUpAppearType::None, 0.4f, {}, true, true);
    if (popup)
        popup->TakeReward(reward);
    return popup;
}

} // namespace Quofen::Tessiro
