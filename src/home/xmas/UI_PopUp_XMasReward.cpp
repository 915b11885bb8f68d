/*
 * Presents a drawn or gifted prize and carries out what the player does with it. TakeReward picks
 * a Take method, which resets the popup through ShowContents, then fills one view and sets up the
 * buttons. With an egg, the animation's events lead from HandleEventCallback to Reveal, and the
 * end of the scaling calls ReleaseClawMachine, which posts the event that unblocks the event
 * popup; free candy skips all this. Candy claims end in Credit, which settles the pending amount
 * in the profile together with the candies added.
 */
#include "home/xmas/UI_PopUp_XMasReward.h"

#include <algorithm>
#include <chrono>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/config/TessiroEventID.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "gameplay/songlist/ZD_UISongListItem.h"
#include "home/xmas/XMasBurst.h"
#include "home/xmas/XMasRandom.h"

namespace Quofen::Tessiro {

// Shared state: the event popup stores here the skin name returned by the claw machine, and
// ShowContents reads it when the egg starts. The initial value stands until a draw does so.
std::string UI_PopUp_XMasReward::EggSkinName = "do";

namespace {
constexpr const char* DOUBLE_CANDY_CLAIMED = "double_candy_claimed";

void PlayButtonSound() { SoundManager::Instance()->PlayButtonSound(); }

void Post(const char* name) { EventDispatcher::Instance()->PostEvent(std::string(name)); }

void SetSprite(engine::ui::Image* image, const std::string& path)
{
    if (image)
        image->sprite = path.empty() ? nullptr : engine::Resources::LoadSprite(path);
}
} // namespace

// The two candy buttons are wired once because their actions read the current m_candyQuantity; the
// general claim button is rewired for each prize by BindClaim.
void UI_PopUp_XMasReward::Start()
{
    UIPopUp::Start();
    if (auto* egg = m_eggAnim.Get())
        egg->state().Event.Connect(this, [this](engine::anim::TrackEntry& entry, const engine::anim::SkeletonEvent& e) {
            HandleEventCallback(entry, e);
        });
    if (auto* b = m_btnClaimCandy.Get())
        b->onClick.AddListener(this, [this] { OnButtonClaimCandy(); });
    if (auto* b = m_btnClaimCandyAds.Get())
        b->onClick.AddListener(this, [this] { OnButtonClaimX2Candy(); });
}

// ---------------------------------------------------------------- showing

void UI_PopUp_XMasReward::ShowContents(bool withEgg)
{
    // The popup may still carry the state of an earlier prize, so it is reset here, and callers
    // fill their view and set the candy fields only afterwards.
    for (auto& view : m_rewards)
        if (auto* go = view.Get())
            go->SetActive(false);
    m_candyQuantity = 0;
    m_isDrawnCandy = false;
    // Without an egg there is nothing to wait for: both flags start as done, so closing such a
    // popup posts no reset event.
    m_revealed = !withEgg;
    m_released = !withEgg;
    auto* egg = m_eggAnim.Get();
    engine::GameObject* stage = egg && egg->transform()->parent() ? egg->transform()->parent()->gameObject() : nullptr;
    if (stage)
        stage->SetActive(withEgg);
    if (auto* content = m_mainContent.Get()) {
        // A scaling cut short could leave the content at a partial size or go on running, so it is
        // stopped before the size is restored.
        engine::Tween::Kill(content->transform());
        content->SetActive(!withEgg);
        content->transform()->localScale = {1, 1, 1};
    }
    for (auto* fx : {m_eggOpenFx.Get(), m_eggOpenFx2.Get()})
        if (fx)
            fx->Stop();
    if (!withEgg) {
        if (auto* fx = m_eggFx.Get())
            fx->Stop();
        return;
    }
    if (egg) {
        if (egg->skeletonData && egg->skeletonData->HasSkin(EggSkinName))
            egg->SetSkin(EggSkinName);
        egg->SetToSetupPose();
        egg->state().ClearTrack(0);
        egg->state().SetAnimation(0, EGG_ANIMATION, false);
    }
    if (auto* fx = m_eggFx.Get())
        fx->Play();
    m_nextTimeHandleEvent = engine::Time::time() + EVENT_GUARD_SECONDS;
}

// Callers use slot 0 for a theme, 1 for an avatar, 2 for a frame, 3 for a song and 4 for candy.
// The index must lie within m_rewards, and ShowContents must have hidden the other slots first.
void UI_PopUp_XMasReward::ShowView(int index, bool moreCandyBG, const std::string& header)
{
    if (auto* go = m_rewards[static_cast<size_t>(index)].Get())
        go->SetActive(true);
    SetSprite(m_imgBg.Get(), moreCandyBG ? m_moreCandyBG : m_normalBG);
    if (auto* text = m_txtHeader.Get())
        text->SetText(header);
}

void UI_PopUp_XMasReward::BindClaim(const std::string& caption, std::function<void()> action)
{
    auto* button = m_btnClaimReward.Get();
    if (!button)
        return;
    // The old listeners go first, otherwise one tap would also run the action of the previous
    // prize. The button is switched on again because the candy views hide it.
    button->onClick.RemoveAllListeners();
    button->gameObject()->SetActive(true);
    button->onClick.AddListener(this, std::move(action));
    if (auto* text = m_txtClaimReward.Get())
        text->SetText(caption);
}

void UI_PopUp_XMasReward::SetCloseShown(bool shown)
{
    if (auto* close = m_btnClosePopUp.Get())
        close->gameObject()->SetActive(shown);
}

void UI_PopUp_XMasReward::TakeTheme(const ThemesInGameConfig& theme)
{
    ShowContents(true);
    ShowView(0, false, "New Theme");
    SetSprite(m_imgTheme.Get(), theme.Icon);
    if (auto* text = m_txtThemeName.Get())
        text->SetText(theme.Name);
    // The action keeps its own copy of the theme, because the caller's reference may be gone by
    // the time of the tap.
    BindClaim("TRY IT", [this, theme] { OnButtonTryIt(theme); });
    SetCloseShown(true);
    if (auto* b = m_btnClaimCandyAds.Get())
        b->gameObject()->SetActive(false);
}

void UI_PopUp_XMasReward::TakeAvatar(const UserProfileItem& avatar)
{
    ShowContents(true);
    ShowView(1, false, "New Avatar");
    SetSprite(m_imgAvatar.Get(), avatar.TextureActive);
    BindClaim("USE", [this, avatar] { OnButtonUseAvatar(avatar); });
    SetCloseShown(true);
    if (auto* b = m_btnClaimCandyAds.Get())
        b->gameObject()->SetActive(false);
}

void UI_PopUp_XMasReward::TakeFrame(const UserProfileItem& frame)
{
    ShowContents(true);
    ShowView(2, false, "New Frame");
    SetSprite(m_imgFrame.Get(), frame.TextureActive);
    BindClaim("USE", [this, frame] { OnButtonUseFrame(frame); });
    SetCloseShown(true);
    if (auto* b = m_btnClaimCandyAds.Get())
        b->gameObject()->SetActive(false);
}

void UI_PopUp_XMasReward::TakeSong(const SongDataModel& songData)
{
    ShowContents(true);
    ShowView(3, false, "New Song");
    if (auto* row = m_songItem.Get()) {
        std::shared_ptr<engine::Sprite> disk;
        // With three covers the bounds passed are 0 and 2, the first and last index; an empty list
        // leaves the disk null and avoids a bound of -1.
        if (!m_xmasSongCovers.empty())
            disk = engine::Resources::LoadSprite(
                m_xmasSongCovers[static_cast<size_t>(XMasRandom::Range(0, static_cast<int>(m_xmasSongCovers.size()) - 1))]);
        row->SetUp(&songData, disk, 0);
    }
    BindClaim("PLAY NOW", [this, songData] { OnButtonPlayNow(songData); });
    SetCloseShown(true);
    if (auto* b = m_btnClaimCandyAds.Get())
        b->gameObject()->SetActive(false);
}

void UI_PopUp_XMasReward::TakeCandy(int32_t candyQuantity)
{
    ShowContents(true);
    ShowView(4, true, "More Candy!");
    if (auto* text = m_txtCandyQuantity.Get())
        text->SetText("+" + std::to_string(candyQuantity));
    m_candyQuantity = candyQuantity;
    // Tells Credit to take the amount off XMasPendingCandy as well. It is set after ShowContents,
    // which clears it, and TakeFreeCandy leaves it unset.
    m_isDrawnCandy = true;
    if (auto* b = m_btnClaimReward.Get())
        b->gameObject()->SetActive(false);
    SetCloseShown(false);
    if (auto* b = m_btnClaimCandyAds.Get())
        b->gameObject()->SetActive(true);
}

void UI_PopUp_XMasReward::TakeFreeCandy(int32_t candyQuantity)
{
    ShowContents(false);
    ShowView(4, true, "XMas Gift!");
    if (auto* text = m_txtCandyQuantity.Get())
        text->SetText("+" + std::to_string(candyQuantity));
    m_candyQuantity = candyQuantity;
    if (auto* b = m_btnClaimReward.Get())
        b->gameObject()->SetActive(false);
    SetCloseShown(false);
    if (auto* b = m_btnClaimCandyAds.Get())
        b->gameObject()->SetActive(false);
}

void UI_PopUp_XMasReward::TakeReward(const XMasReward& reward)
{
    switch (reward.kind) {
    case XMasRewardKind::Theme:
        TakeTheme(ThemesInGameDatabase::Instance().GetThemes(reward.id));
        return;
    case XMasRewardKind::Avatar:
        if (const auto* avatar = UserProfileDatabase::Instance().GetAvatar(reward.id)) {
            TakeAvatar(*avatar);
            return;
        }
        break;
    case XMasRewardKind::Frame:
        if (const auto* frame = UserProfileDatabase::Instance().GetFrame(reward.id)) {
            TakeFrame(*frame);
            return;
        }
        break;
    case XMasRewardKind::Song:
        if (reward.song) {
            TakeSong(*reward.song);
            return;
        }
        break;
    case XMasRewardKind::Candy:
        TakeCandy(reward.candyQuantity);
        return;
    }
    // Reached when an avatar or frame is not in the database or a song is missing; a candy prize
    // of zero still gives the popup something to show.
    TakeCandy(0);
}

// ---------------------------------------------------------------- the egg

void UI_PopUp_XMasReward::HandleEventCallback(engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e)
{
    // Events left over from the previous reveal come within the guard.
    if (engine::Time::time() <= m_nextTimeHandleEvent)
        return;
    if (e.name == EVENT_EGG_OPEN) {
        for (auto* fx : {m_eggOpenFx.Get(), m_eggOpenFx2.Get()})
            if (fx)
                fx->Play();
    } else if (e.name == EVENT_PLAY_EXPLOSIONFX) {
        Reveal();
    }
}

void UI_PopUp_XMasReward::Reveal()
{
    if (m_revealed)
        return;
    m_revealed = true;
    if (auto* fx = m_eggFx.Get())
        fx->Stop();
    if (auto* egg = m_eggAnim.Get())
        if (auto* stage = egg->transform()->parent())
            stage->gameObject()->SetActive(false);
    auto* content = m_mainContent.Get();
    // With no content there is no scaling whose end could release the claw machine, so it is done
    // now.
    if (!content) {
        ReleaseClawMachine();
        return;
    }
    content->SetActive(true);
    content->transform()->localScale = {0, 0, 1};
    engine::Ref<UI_PopUp_XMasReward> self(this);
    engine::Tween::Scale(content->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        if (auto* popup = self.Get())
            popup->ReleaseClawMachine();
    });
}

void UI_PopUp_XMasReward::ReleaseClawMachine()
{
    if (m_released)
        return;
    // Set before posting, so the event goes out once per egg: normally the end of the scaling
    // posts it, and the later ClosePopUp finds the flag set.
    m_released = true;
    Post(TessiroEventID::On_ResetStates_ClawMachine);
}

void UI_PopUp_XMasReward::ClosePopUp(bool hasSound, bool closeByButtonBack)
{
    UIPopUp::ClosePopUp(hasSound, closeByButtonBack);
    for (auto* fx : {m_eggFx.Get(), m_eggOpenFx.Get(), m_eggOpenFx2.Get()})
        if (fx)
            fx->Stop();
    // The event popup waits for the reveal; a popup closed before it must
    // not leave the claw machine blocked.
    ReleaseClawMachine();
}

// ---------------------------------------------------------------- claims

void UI_PopUp_XMasReward::Credit(int32_t candies)
{
    auto* profile = ProfileManager::Instance();
    // The pending record drops by the drawn amount and not by the credited one: with 5 pending and
    // 5 drawn, a doubled claim adds 10 candies and takes 5 off, leaving 0 pending.
    if (m_isDrawnCandy) {
        int32_t& pending = profile->UserData().XMasPendingCandy;
        pending = std::max(0, pending - m_candyQuantity);
    }
    // With the amount at zero, a second tap on the plain claim adds nothing.
    m_candyQuantity = 0;
    m_isDrawnCandy = false;
    profile->SetCandyCollected(profile->CandyCollected() + std::max(0, candies));
    // Saved after both changes; with only one of them stored, the prize could be lost or offered
    // again.
    profile->SaveLocalUserData(true);
    profile->FlushPendingSave();
}

void UI_PopUp_XMasReward::OnButtonClaimCandy()
{
    // The first claim joins the player to the event: the countdown runs from this moment and not
    // from a common date, and later claims leave the end time alone.
    if (!QFPlayerPrefsDefine::IsEventXMasTutCompleted()) {
        engine::Prefs::SetInt(QFPlayerPrefsDefine::EVENT_XMAS_TUT_COMPLETED, 1);
        engine::Prefs::Save();
        ProfileManager::Instance()->SetXMasEndTime(Port<IDateSource>::Get().Now() +
                                                   std::chrono::days(GameConfig::XMAS_EVENT_DURATION));
        Port<ITrackingService>::Get().LogEvent("xmas_event_joined");
    }
    Credit(m_candyQuantity);
    ClosePopUp(true, false);
}

void UI_PopUp_XMasReward::OnButtonClaimX2Candy()
{
    PlayButtonSound();
    engine::Ref<UI_PopUp_XMasReward> self(this);
    // The quantity is fixed at the tap and compared when the ad ends. If 5 candies were claimed
    // meanwhile, m_candyQuantity is 0, the check fails and nothing is added; otherwise the 5 are
    // credited as 10.
    const int32_t quantity = m_candyQuantity;
    Port<IAdsManager>::Get().ViewRewardedVideo(
        DOUBLE_CANDY_CLAIMED,
        [self, quantity](bool rewarded) {
            auto* popup = self.Get();
            if (!rewarded || !popup || popup->m_candyQuantity != quantity)
                return;
            popup->Credit(2 * quantity);
            popup->ClosePopUp(false, false);
        },
        true);
}

void UI_PopUp_XMasReward::OnButtonTryIt(const ThemesInGameConfig& theme)
{
    // The theme choice is stored first and so holds even when no song is found; in that case the
    // popup just closes. Without a stored last song, FirstSongID is tried.
    engine::Prefs::SetInt(QFPlayerPrefsDefine::ZD_CURENT_THEMES_INGAME, theme.ID);
    auto* game = GameManager::Instance();
    const int32_t last = engine::Prefs::GetInt(QFPlayerPrefsDefine::LAST_SONG_ID, QFGameConfig::Instance()->FirstSongID);
    if (auto song = game->GetSongData(last)) {
        PlayButtonSound();
        game->PlaySongWithMode(*song);
        return;
    }
    ClosePopUp(true, false);
}

void UI_PopUp_XMasReward::OnButtonUseAvatar(const UserProfileItem& avatar)
{
    // The new id is set before the event is posted, so listeners that read the profile see it.
    ProfileManager::Instance()->SetAvatarID(avatar.ID);
    Post(TessiroEventID::User_ChangeAvatar);
    ClosePopUp(true, false);
}

void UI_PopUp_XMasReward::OnButtonUseFrame(const UserProfileItem& frame)
{
    ProfileManager::Instance()->SetFrameID(frame.ID);
    Post(TessiroEventID::User_ChangeFrame);
    ClosePopUp(true, false);
}

void UI_PopUp_XMasReward::OnButtonPlayNow(const SongDataModel& songData)
{
    PlayButtonSound();
    GameManager::Instance()->PlaySongWithMode(songData);
}

} // namespace Quofen::Tessiro
