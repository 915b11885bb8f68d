/*
 * Shows one season pack card and handles claiming it. CheckShowSeasonPack decides whether the card
 * is on offer, and only when it is does it fill m_eventSeason, which both claim buttons need
 * before they act. The ad claim answers through a callback and the free claim answers at once;
 * success on either path ends in AfterClaim, which posts the avatar and frame events and hides the
 * card.
 */
#include "home/shop/UISeasonPackItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/EventDispatcher.h"
#include "gamedata/events/EventSeasonDatabase.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/eventseason/EventSeasonClaim.h"
#include "home/eventseason/UITimer.h"

namespace Quofen::Tessiro::UI {

using Brevani::EventSeason::EventSeasonClaim;
using Brevani::EventSeason::EventSeasonDatabase;

void UISeasonPackItem::Start() {
    if (engine::ui::Button* ads = m_btnAds.Get()) ads->onClick.AddListener(this, [this] { OnButtonAds(); });
    if (engine::ui::Button* free = m_btnFree.Get()) free->onClick.AddListener(this, [this] { OnButtonFree(); });
}

// The condition tests season and profile for null first, so the later checks can dereference them.
bool UISeasonPackItem::CheckShowSeasonPack() {
    auto& database = *EventSeasonDatabase::Instance();
    ProfileManager* profile = ProfileManager::TryGetInstance();
    const auto* season = database.GetSeason(m_eventSeasonId);
    // A season that is over for the player cannot be claimed any more, so
    // its card would sell ads for nothing.
    if (!season || !profile || profile->IsTakedEventSeasonRewards(&season->ID, season->RewardValues()) ||
        !database.IsClaimable(*season)) {
        Hide();
        return false;
    }
    // A copy, so the button handlers do not depend on the database's pointer staying valid.
    m_eventSeason = *season;
    gameObject()->SetActive(true);
    const auto* current = database.GetCurrentSeason();
    if (Brevani::EventSeason::UITimer* timer = m_uiTimer.Get()) {
        // A claimable season need not be the current one; its card then shows without a countdown.
        const bool counting = current && current->ID == m_eventSeasonId;
        timer->gameObject()->SetActive(counting);
        if (counting) {
            engine::Ref<UISeasonPackItem> self(this);
            timer->Setup(database.SecondsLeft(), [self] {
                if (self) self->Hide();
            });
        }
    }
    // Exactly one of the two claim buttons is offered.
    const bool freeOnly = EventSeasonClaim::ShowsFreeButtonOnly();
    if (engine::ui::Button* free = m_btnFree.Get()) free->gameObject()->SetActive(freeOnly);
    if (engine::ui::Button* ads = m_btnAds.Get()) ads->gameObject()->SetActive(!freeOnly);
    if (engine::ui::Text* text = m_txtAdsCount.Get()) text->SetText(EventSeasonClaim::AdsText());
    return true;
}

void UISeasonPackItem::Hide() { gameObject()->SetActive(false); }

void UISeasonPackItem::OnButtonAds() {
    if (!m_eventSeason) return;
    engine::Ref<UISeasonPackItem> self(this);
    EventSeasonClaim::WatchAd(*m_eventSeason, [self](bool claimed) {
        UISeasonPackItem* card = self.Get();
        if (!card) return;
        // The text is renewed after an unclaimed answer too, since the card then stays up with its
        // ad count.
        if (engine::ui::Text* text = card->m_txtAdsCount.Get())
            text->SetText(claimed ? EventSeasonClaim::FREE_TEXT : EventSeasonClaim::AdsText());
        if (claimed) card->AfterClaim();
    });
}

// The season is tested first, so an unset one is never dereferenced.
void UISeasonPackItem::OnButtonFree() {
    if (m_eventSeason && EventSeasonClaim::ClaimFree(*m_eventSeason)) AfterClaim();
}

void UISeasonPackItem::AfterClaim() {
    EventDispatcher::Instance()->PostEvent(std::string(EVENT_CHANGE_AVATAR));
    EventDispatcher::Instance()->PostEvent(std::string(EVENT_CHANGE_FRAME));
    Hide();
}

} // namespace Quofen::Tessiro::UI
