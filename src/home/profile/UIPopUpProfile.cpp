/*
 * Runs the profile popup: it shows what is in use, lets the player preview catalogue items on two
 * boards, and applies or unlocks the previewed one. The two selected IDs hold the preview, while
 * ProfileManager holds what is really in use; selecting a cell changes the first, and the use
 * button or a granted ad changes the second. After either change the list marks and the four
 * action buttons are worked out again from both. The event button is wired afresh for each
 * previewed item. Bus listeners are added at the first UpdateView and dropped in OnDisable.
 */
#include "home/profile/UIPopUpProfile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/config/ScriptLocalization.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFEventID.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/config/TessiroEventID.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "home/eventseason/UI_PopUp_EventSeason.h"
#include "home/profile/UIPopUpProfileItem.h"

namespace Quofen::Tessiro::UI {

namespace {

using Brevani::EventSeason::EventSeasonDatabase;

void Post(const char* name) { EventDispatcher::Instance()->PostEvent(std::string(name)); }

// Without a SoundManager the tap still does its work, just silently.
void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
}

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->gameObject()->SetActive(shown);
}

// Makes the cells once, one per catalogue item in catalogue order (named
// after the item, "Avatar5"), then sets every one up again.
void FillList(std::vector<engine::Ref<UIPopUpProfileItem>>& cells, const std::vector<UserProfileItem>& items,
              const std::string& cellTemplate, const char* kind, engine::Transform* parent,
              const std::function<void(UIPopUpProfileItem&, const UserProfileItem&)>& setup) {
    // Cells are made while the list is empty and reused on later refreshes. A failed instantiation
    // still adds a null entry, so that cells[i] keeps matching items[i]: with items 5, 7 and 9 and
    // no cell for 7, item 9 is still set up in the third cell.
    if (cells.empty() && parent)
        for (const auto& item : items) {
            engine::GameObject* go = engine::Templates::Instantiate(cellTemplate, parent);
            if (go) go->name = kind + std::to_string(item.ID);
            cells.emplace_back(go ? go->GetComponent<UIPopUpProfileItem>() : nullptr);
        }
    // Both lengths are checked because the cells date from the first fill and the catalogue is
    // read anew on each call.
    for (size_t i = 0; i < cells.size() && i < items.size(); ++i)
        if (auto* cell = cells[i].Get()) setup(*cell, items[i]);
}

}  // namespace

void UIPopUpProfile::Start() {
    UIPopUp::Start();
    // Kept as the fallback for events without an icon of their own, since
    // CheckShowButtonUnlockEvent overwrites the sprite.
    if (auto* icon = m_iconEvent.Get()) m_iconEventDefault = icon->sprite;
    // The use and ads buttons keep one handler for good. The event button gets none here because
    // its action depends on the previewed item.
    if (auto* use = m_btnUse.Get()) use->onClick.AddListener(this, [this] { OnButtonUseItem(); });
    if (auto* ads = m_btnUnlockAds.Get()) ads->onClick.AddListener(this, [this] { OnButtonUnlockAdsItem(); });
}

void UIPopUpProfile::UpdateView() {
    OnRefreshView();
    // The refresh above runs on each call, but a second registration would make every event call
    // the handlers twice.
    if (m_listening) return;
    m_listening = true;
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(TessiroEventID::User_ChangeName, this, &UIPopUpProfile::UpdateDisplayName);
    bus->RegisterListener(QFEventID::VIPStatusChanged, this, &UIPopUpProfile::UpdateVIPStatus);
    bus->RegisterListener(EventSeasonDatabase::EVENT_HAS_CHANGED, this, &UIPopUpProfile::OnRefreshView);
}

void UIPopUpProfile::OnDisable() {
    if (!m_listening) return;
    // Cleared so that the next UpdateView registers again, and before the dispatcher is looked up,
    // so the flag is right even when there is none left.
    m_listening = false;
    auto* bus = EventDispatcher::TryGetInstance();
    if (!bus) return;
    bus->RemoveListener(TessiroEventID::User_ChangeName, this, &UIPopUpProfile::UpdateDisplayName);
    bus->RemoveListener(QFEventID::VIPStatusChanged, this, &UIPopUpProfile::UpdateVIPStatus);
    bus->RemoveListener(EventSeasonDatabase::EVENT_HAS_CHANGED, this, &UIPopUpProfile::OnRefreshView);
}

void UIPopUpProfile::TrackingShowPopup() { Port<ITrackingService>::Get().LogEvent("popup_profile_show"); }

void UIPopUpProfile::TrackingClosePopup() {
    // Several changes in one visit are logged as one edit: two new avatars and a new frame set the
    // same flag, and closing sends one event and resets it.
    if (!m_hasEditProfile) return;
    m_hasEditProfile = false;
    Port<ITrackingService>::Get().LogEvent("popup_profile_edit");
}

void UIPopUpProfile::OnRefreshView() {
    // UpdateAvatar and UpdateFrame come first because they set the selected IDs that the lists and
    // the buttons below read. In the other order the cells would mark the old preview while the
    // header already shows the item in use.
    UpdateAvatar();
    UpdateFrame();
    UpdateDisplayName();
    UpdateStar();
    UpdateBoard();
    UpdateListFrame();
    UpdateListAvatar();
    OnUpdateButtonStatus();
    UpdateVIPStatus();
    // The hint's bubble is the parent of its text, so hiding the parent hides both, and a refresh
    // leaves no old hint on screen.
    if (auto* guide = m_txtUnlockGuide.Get())
        if (engine::Transform* bubble = guide->transform()->parent()) bubble->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- header

void UIPopUpProfile::UpdateAvatar() {
    auto* profile = ProfileManager::Instance();
    // Drops a preview that was not applied: the selection goes back to the avatar in use, which is
    // also the picture set below.
    m_avatarSelectedID = profile->AvatarID();
    if (auto* image = m_imgAvatar.Get()) image->SetSprite(profile->AvatarSprite());
}

void UIPopUpProfile::UpdateFrame() {
    auto* profile = ProfileManager::Instance();
    // Same reset as for the avatar, so the frame preview returns to the frame in use.
    m_frameSelectedID = profile->FrameID();
    if (auto* image = m_imgFrame.Get()) image->SetSprite(profile->FrameSprite());
}

void UIPopUpProfile::UpdateDisplayName() {
    auto* text = m_txtDisplayName.Get();
    if (!text) return;
    const std::string& name = ProfileManager::Instance()->Name();
    // A player without a name sees the localized prompt to enter one instead of an empty label.
    text->SetText(name.empty() ? ScriptLocalization::ENTER_YOUR_NAME() : name);
}

void UIPopUpProfile::UpdateStar() {
    if (auto* text = m_txtStar.Get()) text->SetText(std::to_string(ProfileManager::Instance()->Music_TotalStar()));
}

void UIPopUpProfile::UpdateVIPStatus() {
    if (auto* vip = m_objVIP.Get()) vip->SetActive(false);
}

// ---------------------------------------------------------------- boards

void UIPopUpProfile::OnButtonChangeTab(int newIndex) {
    PlayButtonSound();
    // Index 1 opens the frames; every other index falls back to the avatars.
    const ProfileBoard board = newIndex == 1 ? ProfileBoard::Frame : ProfileBoard::Avatar;
    // A tap on the open tab gives the sound but changes nothing else.
    if (board == m_currentBoard) return;
    m_currentBoard = board;
    // Each board keeps its own selected ID, so the buttons must be judged again for the item
    // previewed on the board now open.
    OnUpdateButtonStatus();
    UpdateBoard();
}

void UIPopUpProfile::UpdateBoard() {
    const bool frame = m_currentBoard == ProfileBoard::Frame;
    if (auto* board = m_boardAvatar.Get()) board->SetActive(!frame);
    if (auto* board = m_boardFrame.Get()) board->SetActive(frame);
    if (auto* mark = m_btnChangeTab[0].Get()) mark->SetActive(!frame);
    if (auto* mark = m_btnChangeTab[1].Get()) mark->SetActive(frame);
    // Showing a board counts as having seen its new items, so its marker is cleared here. The
    // hidden board's marker stays until that board is opened.
    auto* profile = ProfileManager::Instance();
    if (frame) profile->ClearNewFrameUnlocked();
    else profile->ClearNewAvatarUnlocked();
}

void UIPopUpProfile::UpdateListAvatar() {
    auto* profile = ProfileManager::Instance();
    FillList(m_listAvatarItem, UserProfileDatabase::Instance().ListAvatar, m_preAvatar, "Avatar", m_transAvatarList.Get(),
             [&](UIPopUpProfileItem& cell, const UserProfileItem& item) {
                 // The preview mark and the in-use mark are set apart: with avatar 2 in use and
                 // avatar 5 previewed, cell 5 carries the first and cell 2 the second. After a
                 // refresh both fall on the same cell.
                 cell.Setup([this](const UserProfileItem& it) { OnSelectAvatar(it); }, item,
                            profile->IsAvatarUnlocked(item.ID), item.ID == m_avatarSelectedID,
                            item.ID == profile->AvatarID());
             });
}

void UIPopUpProfile::UpdateListFrame() {
    auto* profile = ProfileManager::Instance();
    FillList(m_listFrameItem, UserProfileDatabase::Instance().ListFrame, m_preFrame, "Frame", m_transFrameList.Get(),
             [&](UIPopUpProfileItem& cell, const UserProfileItem& item) {
                 // The frame cells follow the same rules, with the frame's own selected ID and
                 // unlock test.
                 cell.Setup([this](const UserProfileItem& it) { OnSelectFrame(it); }, item,
                            profile->IsFrameUnlocked(item.ID), item.ID == m_frameSelectedID,
                            item.ID == profile->FrameID());
             });
}

void UIPopUpProfile::OnSelectAvatar(const UserProfileItem& item) {
    // Only the preview moves; the profile is untouched until the item is used or granted. The ID
    // has to be set before the two updates below, which read it.
    m_avatarSelectedID = item.ID;
    if (auto* image = m_imgAvatar.Get()) image->SetSprite(item.TextureActive);
    OnUpdateButtonStatus();
    UpdateListAvatar();
}

void UIPopUpProfile::OnSelectFrame(const UserProfileItem& item) {
    // The frame counterpart of OnSelectAvatar, which leaves the previewed avatar as it was.
    m_frameSelectedID = item.ID;
    if (auto* image = m_imgFrame.Get()) image->SetSprite(item.TextureActive);
    OnUpdateButtonStatus();
    UpdateListFrame();
}

// ---------------------------------------------------------------- buttons

void UIPopUpProfile::OnUpdateButtonStatus() {
    auto* profile = ProfileManager::Instance();
    const auto& catalogue = UserProfileDatabase::Instance();
    const bool frame = m_currentBoard == ProfileBoard::Frame;
    // From here on every test concerns the item previewed on the open board; the other board's
    // preview has no say in the buttons.
    const int32_t id = frame ? m_frameSelectedID : m_avatarSelectedID;
    const UserProfileItem* item = frame ? catalogue.GetFrame(id) : catalogue.GetAvatar(id);
    const bool usable = frame ? profile->IsFrameUnlocked(id) : profile->IsAvatarUnlocked(id);
    const bool inUse = id == (frame ? profile->FrameID() : profile->AvatarID());
    // Called on each update, even for a usable item, because it also clears and rewires the event
    // button. Its route must be known before the buttons are chosen below.
    m_eventRoute = CheckShowButtonUnlockEvent(usable, item);
    ProfileButtons buttons;
    // An ID that is not in the catalogue keeps the default of all false, which hides all four
    // buttons.
    if (item)
        buttons = ProfileUnlockRoutes::Buttons(usable, inUse, item->Price,
                                               frame ? profile->IsFrameVIP(id) : profile->IsAvatarVIP(id), m_eventRoute);
    SetShown(m_btnUnlockEvent, buttons.unlockEvent);
    SetShown(m_btnUnlockAds, buttons.unlockAds);
    SetShown(m_btnUse, buttons.use);
    SetShown(m_btnInUse, buttons.inUse);
}

ProfileEventRoute UIPopUpProfile::CheckShowButtonUnlockEvent(bool isUnlocked, const UserProfileItem* item) {
    auto* button = m_btnUnlockEvent.Get();
    // Handlers of earlier previews are removed before any return. Otherwise they would pile up,
    // and one tap could open an event popup and show a hint for another item.
    if (button) button->onClick.RemoveAllListeners();
    // An unlocked or unknown item needs no event, so it reports Closed and leaves the button
    // without a handler.
    if (isUnlocked || !item) return ProfileEventRoute::Closed;
    ProfileEventRoute route = ProfileEventRoute::Closed;
    std::shared_ptr<engine::Sprite> icon;
    std::function<void()> open;
    std::string guide;
    if (item->Price == UserProfilePrice::EventXMas) {
        route = ProfileUnlockRoutes::XMasRoute(GameManager::Instance()->IsPlayingEventXMas(),
                                               QFPlayerPrefsDefine::IsEventXMasTutCompleted());
        icon = m_iconXMasEvent;
        open = [] {
            if (auto* popups = UIPopUpManager::Instance())
                popups->CreatePopUp(std::string(XMAS_POPUP), PopUpAppearType::None, 0.4f, {}, true, false);
        };
        guide = XMAS_GUIDE;
    } else if (item->Price == UserProfilePrice::EventSeason) {
        auto* seasons = EventSeasonDatabase::Instance();
        const auto* season = seasons->GetSeason(SEASON_ID);
        // There may be no current season; the null test in the route call below covers that and
        // counts as not current.
        const auto* current = seasons->CurrentSeason();
        const auto& expired = ProfileManager::Instance()->UserData().ListEventSeasonIdExpired;
        route = ProfileUnlockRoutes::SeasonRoute(season != nullptr, current && current->ID == SEASON_ID,
                                                 std::find(expired.begin(), expired.end(), SEASON_ID) != expired.end());
        // The icon is asked for only on an open route, which SeasonRoute gives only when the
        // season is in the table.
        if (route != ProfileEventRoute::Closed) icon = seasons->GetSeasonIcon(SEASON_ID);
        open = [] { Brevani::EventSeason::UI_PopUp_EventSeason::Open(false); };
        guide = SEASON_GUIDE;
    }
    // With the route Closed the button keeps no handler and its icon is left as it is. The route
    // is returned even without a button, since the choice between event and ads depends on it.
    if (route == ProfileEventRoute::Closed || !button) return route;
    // Falling back to the default replaces the icon of an event item previewed earlier, which
    // would otherwise stay.
    if (auto* image = m_iconEvent.Get()) image->sprite = icon ? icon : m_iconEventDefault;
    if (route == ProfileEventRoute::Playing) {
        // The action is copied into the handler because the local variable ends with this method,
        // long before the tap.
        button->onClick.AddListener(this, [open] {
            PlayButtonSound();
            open();
        });
    } else {
        // The remaining route is NotJoined: a tap explains where the item comes from instead of
        // opening the event.
        button->onClick.AddListener(this, [this, guide] {
            PlayButtonSound();
            ShowUnlockGuide(guide);
        });
    }
    return route;
}

void UIPopUpProfile::OnButtonUseItem() {
    auto* profile = ProfileManager::Instance();
    if (m_currentBoard == ProfileBoard::Frame) {
        // Ownership is checked again at the tap, so a locked item cannot be put into use even if
        // this is called while the use button is hidden.
        if (profile->IsFrameUnlocked(m_frameSelectedID)) {
            profile->SetFrameID(m_frameSelectedID);
            Post(TessiroEventID::User_ChangeFrame);
            m_hasEditProfile = true;
        }
        UpdateListFrame();
    } else {
        if (profile->IsAvatarUnlocked(m_avatarSelectedID)) {
            profile->SetAvatarID(m_avatarSelectedID);
            Post(TessiroEventID::User_ChangeAvatar);
            m_hasEditProfile = true;
        }
        UpdateListAvatar();
    }
    // Once the item is in use, this swaps the use button for the in-use mark.
    OnUpdateButtonStatus();
}

void UIPopUpProfile::OnButtonUnlockAdsItem() {
    const ProfileBoard board = m_currentBoard;
    const int32_t id = board == ProfileBoard::Frame ? m_frameSelectedID : m_avatarSelectedID;
    // The ad can outlast the popup, so the callback holds a reference that can be tested, not a
    // bare this pointer. The board and ID are copied for the same reason.
    engine::Ref<UIPopUpProfile> self(this);
    Port<IAdsManager>::Get().ViewRewardedVideo(
        board == ProfileBoard::Frame ? UNLOCK_FRAME : UNLOCK_AVATAR,
        [self, board, id](bool success) {
            if (success) GrantRewardedItem(self, board, id);
        },
        true);
}

void UIPopUpProfile::GrantRewardedItem(engine::Ref<UIPopUpProfile> popup, ProfileBoard board, int32_t id) {
    // The profile is changed before the popup is looked at, so the player gets the reward even
    // when the popup is gone by then.
    auto* profile = ProfileManager::TryGetInstance();
    if (!profile) return;
    if (board == ProfileBoard::Frame) {
        profile->UnlockFrame(id);
        profile->SetFrameID(id);
        Post(TessiroEventID::User_ChangeFrame);
    } else {
        profile->UnlockAvatar(id);
        profile->SetAvatarID(id);
        Post(TessiroEventID::User_ChangeAvatar);
    }
    // From here on only the display is brought up to date, which needs a living popup.
    UIPopUpProfile* view = popup.Get();
    if (!view) return;
    view->m_hasEditProfile = true;
    // The header shows what is now in use, and the preview follows it.
    if (board == ProfileBoard::Frame) {
        // UpdateFrame moves the selection to the frame in use, and the list then marks it. If the
        // ad was for frame 5 and the player has since previewed frame 7, header and marks go to 5.
        view->UpdateFrame();
        view->UpdateListFrame();
    } else {
        view->UpdateAvatar();
        view->UpdateListAvatar();
    }
    // The player may have changed boards during the ad, so the buttons are worked out for the
    // board now open, not for the rewarded one.
    view->OnUpdateButtonStatus();
}

void UIPopUpProfile::OnButtonEditName() {
    PlayButtonSound();
    if (auto* popups = UIPopUpManager::Instance())
        popups->CreatePopUp(m_preEditName, PopUpAppearType::None, 0.4f, {}, true, true, true);
}

// ---------------------------------------------------------------- hint

void UIPopUpProfile::ShowUnlockGuide(const std::string& guide) {
    // A hint still waiting to hide itself would cut the new one short. With a duration of 1.5 s, a
    // first tap at 0 s and a second at 1 s, the old routine would hide the bubble at 1.5 s;
    // stopped, it leaves the new hint up until 2.5 s.
    StopAllRoutines();
    StartRoutine(IEShowUnlockGuide(guide, GUIDE_DURATION));
}

// The text is taken by value because the routine is suspended and resumed after the caller's
// string may be gone.
engine::Routine UIPopUpProfile::IEShowUnlockGuide(std::string guideString, float duration) {
    auto* text = m_txtUnlockGuide.Get();
    engine::Transform* bubble = text ? text->transform()->parent() : nullptr;
    if (!bubble) co_return;
    text->SetText(guideString);
    // Ends a scale tween still running from an earlier hint, which would otherwise fight with the
    // new one over the same bubble.
    engine::Tween::Kill(bubble);
    // Set to zero width and height before it is activated, so the bubble grows from nothing and
    // does not flash at full size.
    bubble->localScale = engine::Vector3{0, 0, 1};
    bubble->gameObject()->SetActive(true);
    engine::Tween::Scale(bubble, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    co_await engine::WaitForSeconds(duration);
    // The text is looked up again because it may have been destroyed during the wait.
    if (auto* guide = m_txtUnlockGuide.Get())
        if (engine::Transform* parent = guide->transform()->parent()) parent->gameObject()->SetActive(false);
}

}  // namespace Quofen::Tessiro::UI
