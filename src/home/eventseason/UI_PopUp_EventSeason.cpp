/*
 * Shows the current season's three rewards with a countdown and lets the player claim them. Open
 * creates the popup, Start connects the buttons, and UpdateView fills the view and keeps a copy of
 * the season that both claim buttons work on. A successful claim by either button ends in
 * AfterClaim, which posts the change events and closes the popup, directly or after the collect
 * animation. ClosePopUp is the common exit, also for a countdown that runs out.
 */
#include "home/eventseason/UI_PopUp_EventSeason.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/items/UserProfileDatabase.h"
#include "gamedata/popups/PopUpAutoShowManager.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "home/eventseason/EventSeasonClaim.h"
#include "home/eventseason/UITimer.h"
#include "home/eventseason/UI_CollectReward.h"

namespace Quofen::Brevani::EventSeason {

namespace {
void Post(const char* name)
{
    EventDispatcher::Instance()->PostEvent(std::string(name));
}

void SetIcon(UI_SeasonRewardItem& item, const std::string& path, const std::string& label)
{
    if (auto* image = item.m_imgIcon.Get()) {
        // An empty path clears the sprite, so a picture from an earlier season does not stay on
        // the icon.
        image->sprite = path.empty() ? nullptr : engine::Resources::LoadSprite(path);
        image->gameObject()->SetActive(true);
    }
    if (auto* text = item.m_txtReward.Get())
        text->SetText(label);
}
} // namespace

UI_PopUp_EventSeason* UI_PopUp_EventSeason::Open(bool isTweenCollectRewards)
{
    UIPopUpManager* manager = UIPopUpManager::Instance();
    if (!manager)
        return nullptr;
    auto* popup = manager->CreatePopUp<UI_PopUp_EventSeason>(std::string(TEMPLATE_PATH), PopUpAppearType::None, 0.4f,
                                                             engine::Vector3{0, 0, 0}, true, false, true);
    // Set after creation, and read no earlier than AfterClaim, so it only has to be in place
    // before a claim.
    if (popup)
        popup->SetIsTweenCollectRewards(isTweenCollectRewards);
    return popup;
}

void UI_PopUp_EventSeason::Start()
{
    UIPopUp::Start();
    if (auto* ads = m_btnAds.Get())
        ads->onClick.AddListener(this, [this] { OnButtonAds(); });
    if (auto* free = m_btnFree.Get())
        free->onClick.AddListener(this, [this] { OnButtonFree(); });
}

void UI_PopUp_EventSeason::SetUpButtons()
{
    // One flag drives both buttons in opposite ways, so exactly one of the two is offered.
    const bool freeOnly = EventSeasonClaim::ShowsFreeButtonOnly();
    if (auto* free = m_btnFree.Get())
        free->gameObject()->SetActive(freeOnly);
    if (auto* ads = m_btnAds.Get())
        ads->gameObject()->SetActive(!freeOnly);
    if (auto* text = m_txtAdsCount.Get())
        text->SetText(EventSeasonClaim::AdsText());
}

void UI_PopUp_EventSeason::UpdateView()
{
    UIPopUp::UpdateView();
    Port<ITrackingService>::Get().LogEvent("pop_up_event_season_show");
    SetUpButtons();
    auto& database = *EventSeasonDatabase::Instance();
    // Opened before anything looked for a season in this launch (the
    // profile's route): look now.
    const EventSeasonModel* season = database.CurrentSeason();
    if (!season)
        season = database.GetCurrentSeason();
    for (auto& item : m_rewardItems)
        if (auto* image = item.m_imgIcon.Get())
            image->gameObject()->SetActive(season != nullptr);
    if (!season) {
        // Without the copy both button handlers do nothing, so no reward can be claimed from an
        // empty popup.
        m_currentSeason.reset();
        // DisplayValue also stops a countdown that is still running; otherwise its callback could
        // close the popup.
        if (auto* timer = m_timer.Get())
            timer->DisplayValue("");
        return;
    }
    // A copy, not the database's pointer: a claim then applies to the season the player was shown,
    // even if the database moves on in the meantime.
    m_currentSeason = *season;
    if (auto* name = m_txtName.Get())
        name->SetText(season->Name);
    if (auto* info = m_txtInfo.Get())
        info->SetText(season->Info);
    const auto& profiles = Tessiro::UserProfileDatabase::Instance();
    const auto* avatar = profiles.GetAvatar(season->AvatarID());
    const auto* frame = profiles.GetFrame(season->FrameID());
    // The slots have a fixed order: 0 is the avatar, 1 the frame, 2 the theme. An avatar or frame
    // that is not found gives an empty path, and the slot keeps its label without a picture.
    SetIcon(m_rewardItems[0], avatar ? avatar->TextureActive : "", "Avatar");
    SetIcon(m_rewardItems[1], frame ? frame->TextureActive : "", "Frame");
    SetIcon(m_rewardItems[2], Tessiro::ThemesInGameDatabase::Instance().GetThemes(season->ThemeID()).Icon, "Theme");
    // At zero the popup closes through its own ClosePopUp, so the tracking and the change event
    // happen as on any other close.
    if (auto* timer = m_timer.Get())
        timer->Setup(database.SecondsLeft(), [this] { ClosePopUp(false, false); });
}

void UI_PopUp_EventSeason::OnButtonAds()
{
    if (!m_currentSeason)
        return;
    // The ad's result can arrive after the popup is gone, so the callback holds a reference and
    // checks it before touching the popup.
    engine::Ref<UI_PopUp_EventSeason> self(this);
    EventSeasonClaim::WatchAd(*m_currentSeason, [self](bool claimed) {
        auto* popup = self.Get();
        if (!popup)
            return;
        // Without a claim the text is fetched again, since the attempt may have changed the count
        // it shows.
        if (auto* text = popup->m_txtAdsCount.Get())
            text->SetText(claimed ? EventSeasonClaim::FREE_TEXT : EventSeasonClaim::AdsText());
        if (claimed)
            popup->AfterClaim();
    });
}

void UI_PopUp_EventSeason::OnButtonFree()
{
    if (m_currentSeason && EventSeasonClaim::ClaimFree(*m_currentSeason))
        AfterClaim();
}

void UI_PopUp_EventSeason::AfterClaim()
{
    Post("User_ChangeAvatar");
    Post("User_ChangeFrame");
    Post("User_UnlockNewAvatarNFrame");
    auto* collect = m_collectReward.Get();
    // Both ways end in ClosePopUp; the animated one only delays it until CollectRewards calls
    // back.
    if (!m_isTweenCollectRewards || !collect) {
        ClosePopUp(false, false);
        return;
    }
    std::vector<engine::ui::RectTransform*> items;
    // A slot without an image is left out. If none has one, the list is empty and CollectRewards
    // calls back at once, so the popup still closes.
    for (auto& item : m_rewardItems)
        if (auto* image = item.m_imgIcon.Get())
            items.push_back(image->rectTransform());
    engine::Ref<UI_PopUp_EventSeason> self(this);
    collect->CollectRewards(items, [self] {
        if (auto* popup = self.Get())
            popup->ClosePopUp(false, false);
    });
}

void UI_PopUp_EventSeason::ClosePopUp(bool hasSound, bool closeByButtonBack)
{
    // The base close runs first, and the change event follows on every close, with or without a
    // claim, so its listeners must not take it as proof of one.
    UIPopUp::ClosePopUp(hasSound, closeByButtonBack);
    Port<ITrackingService>::Get().LogEvent("pop_up_event_season_close");
    Post(EventSeasonDatabase::EVENT_HAS_CHANGED);
}

void UI_PopUp_EventSeason::OnDisable()
{
    // Saved when the component is disabled, not in ClosePopUp, so it does not depend on which way
    // the popup goes away.
    if (auto* manager = PopUpAutoShowManager::TryGetInstance())
        manager->SavePopUpState(m_popUpName);
}

} // namespace Quofen::Brevani::EventSeason
