/*
 * Runs the draw for a prize: OnButtonGet checks the candies, takes the result from the reward
 * controller at once and starts the claw machine, whose callback OnTakeReward opens the reward
 * popup. The reset event then reaches OnResetStatesClawMachine, which lets the player tap again.
 * Between those points m_isDrawing holds the lock, and m_canClick is the form of it that the
 * buttons and the back key test. m_isCandyChanging separately keeps UpdateView from overwriting
 * the candy count animation. Start wires the widgets, while OnEnable and OnDisable add and remove
 * the event listeners in pairs.
 */
#include "home/xmas/UI_PopUp_XMasGacha.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/IDateSource.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gamedata/config/GameConfig.h"
#include "gamedata/config/TessiroEventID.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/eventseason/UITimer.h"
#include "home/xmas/ClawMachine.h"
#include "home/xmas/UIXMasRewardItem.h"
#include "home/xmas/UI_PopUp_MoreCandy.h"
#include "home/xmas/UI_PopUp_XMasReward.h"
#include "home/xmas/UI_PopUp_XMasTut.h"
#include "home/xmas/XMasRewardController.h"

namespace Quofen::Tessiro {

// Set right before the candy popup is created, because that popup reads it in OnEnable, and
// cleared by that popup's OnDisable.
bool UI_PopUp_XMasGacha::IsMoreCandy = false;

namespace {
constexpr float PRICE = static_cast<float>(GameConfig::XMAS_GACHA_PRICE);

void PlayButtonSound() { SoundManager::Instance()->PlayButtonSound(); }

// Shows the first available item, or the first of the full list when none is available, and hides
// the cell when both lists are empty.
void Preview(UIXMasRewardItem* item, const std::vector<UserProfileItem>& available,
             const std::vector<UserProfileItem>& all)
{
    if (!item)
        return;
    const UserProfileItem* shown = !available.empty() ? &available.front() : !all.empty() ? &all.front() : nullptr;
    item->gameObject()->SetActive(shown != nullptr);
    if (shown)
        item->SetIcon(engine::Resources::LoadSprite(shown->TextureActive));
}
} // namespace

UI_PopUp_XMasGacha* UI_PopUp_XMasGacha::Open()
{
    auto* popups = UIPopUpManager::Instance();
    if (!popups)
        return nullptr;
    return popups->CreatePopUp<UI_PopUp_XMasGacha>(std::string(TEMPLATE_PATH), PopUpAppearType::None, 0.4f, {}, true,
                                                   false);
}

void UI_PopUp_XMasGacha::Start()
{
    UIPopUp::Start();
    if (auto* claw = m_clawMachine.Get())
        claw->Init([this] { OnTakeReward(); });
    if (auto* hint = m_tutClickGacha.Get())
        hint->SetActive(!QFPlayerPrefsDefine::IsEventXMasTutCompleted());
    if (auto* b = m_btnGet.Get())
        b->onClick.AddListener(this, [this] { OnButtonGet(); });
    if (auto* b = m_btnInfo.Get())
        b->onClick.AddListener(this, [this] { OnButtonInfo(); });
    if (auto* b = m_btnCandyAds.Get())
        b->onClick.AddListener(this, [this] { OnButtonCandyAds(); });
    if (auto* b = m_btnClose.Get())
        b->onClick.AddListener(this, [this] { OnButtonClose(); });
}

void UI_PopUp_XMasGacha::OnEnable()
{
    // OnDisable kills the count animation, so its completion may never clear this flag; left set,
    // it would stop UpdateView from showing the candies.
    m_isCandyChanging = false;
    // A draw cut short while the popup was away is already in the record.
    if (auto* claw = m_clawMachine.Get(); !claw || !claw->IsPlaying()) {
        m_isDrawing = false;
        m_drawnReward.reset();
    }
    UIPopUp::OnEnable();
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(TessiroEventID::On_Changed_XMas_Candy, this, &UI_PopUp_XMasGacha::OnChangedXMasCandy);
    bus->RegisterListener(ON_RESET_STATES_CLAW_MACHINE, this, &UI_PopUp_XMasGacha::OnResetStatesClawMachine);
    m_listening = true;
    // Comes last, since the reward popup it may open answers with the reset event and the listener
    // must already be in place.
    OfferPendingCandy();
}

void UI_PopUp_XMasGacha::OnDisable()
{
    if (m_listening) {
        m_listening = false;
        if (auto* bus = EventDispatcher::TryGetInstance()) {
            bus->RemoveListener(TessiroEventID::On_Changed_XMas_Candy, this, &UI_PopUp_XMasGacha::OnChangedXMasCandy);
            bus->RemoveListener(ON_RESET_STATES_CLAW_MACHINE, this, &UI_PopUp_XMasGacha::OnResetStatesClawMachine);
        }
    }
    if (auto* text = m_txtCandy.Get())
        engine::Tween::Kill(text);
}

void UI_PopUp_XMasGacha::TrackingShowPopup() { Port<ITrackingService>::Get().LogEvent("pop_up_xmas_event_show"); }

void UI_PopUp_XMasGacha::UpdateView()
{
    auto* profile = ProfileManager::Instance();
    if (!m_isCandyChanging) {
        const auto candies = static_cast<float>(profile->CandyCollected());
        SetViewCandy(candies, candies / PRICE);
    }
    if (auto* rewards = m_rewardController.Get()) {
        Preview(m_avatarItem.Get(), rewards->AvailableXMasAvatars(), rewards->XMasAvatars());
        Preview(m_frameItem.Get(), rewards->AvailableXMasFrames(), rewards->XMasFrames());
    }
    if (auto* timer = m_timer.Get()) {
        // Before the player has joined there is no end (the earliest date):
        // no countdown, and nothing closes the popup.
        const auto end = profile->XMasEndTime();
        const auto now = Port<IDateSource>::Get().Now();
        if (end > now) {
            engine::Ref<UI_PopUp_XMasGacha> self(this);
            timer->Setup(std::chrono::duration<float>(end - now).count(), [self] {
                if (auto* popup = self.Get())
                    popup->ClosePopUp(false, false);
            });
        } else {
            timer->DisplayValue("");
        }
    }
    m_canClick = !m_isDrawing;
}

// Candies beyond the price show in full in the texts, but the bar stops at 1: with a price of 10,
// 15 candies would give 1.5 and simply fill it.
void UI_PopUp_XMasGacha::SetViewCandy(float candyAmount, float fillAmount)
{
    const std::string amount = std::to_string(static_cast<int>(candyAmount));
    if (auto* text = m_txtCandy.Get())
        text->SetText(amount);
    if (auto* text = m_txtPrice.Get())
        text->SetText(amount + "/" + std::to_string(GameConfig::XMAS_GACHA_PRICE));
    if (auto* image = m_imgPrice.Get())
        image->fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

// Animates only a decrease that a draw announced through m_isCandyChanging; without the flag,
// UpdateView shows the new amount at once. The profile already holds the new amount, so the start
// is worked out backwards: 3 candies now and a change of -5 give 3 - (-5) = 8, and the text counts
// from 8 to 3.
void UI_PopUp_XMasGacha::OnChangedXMasCandy(const EventParam& sender)
{
    const int32_t* change = EventParamAs<int32_t>(sender);
    if (m_isCandyChanging && change && *change < 0) {
        if (auto* text = m_txtCandy.Get()) {
            const auto now = static_cast<float>(ProfileManager::Instance()->CandyCollected());
            const float from = now - static_cast<float>(*change);
            engine::Tween::Kill(text);
            SetViewCandy(from, from / PRICE);
            engine::Ref<UI_PopUp_XMasGacha> self(this);
            engine::Tween::Value(text, from, now, m_tweenCandyDown.duration,
                                 [self](float value) {
                                     if (auto* popup = self.Get()) {
                                         // The text needs a whole number, as SetViewCandy would
                                         // cut 4.9 down to 4; rounding gives 5, while the bar
                                         // moves with the unrounded value.
                                         const float shown = std::nearbyint(value);  // half to even
                                         popup->SetViewCandy(shown, value / PRICE);
                                     }
                                 })
                .SetEase(m_tweenCandyDown.ease)
                .OnComplete([self, now] {
                    if (auto* popup = self.Get()) {
                        popup->m_isCandyChanging = false;
                        popup->SetViewCandy(now, now / PRICE);
                    }
                });
        }
    }
    UpdateView();
}

void UI_PopUp_XMasGacha::OnButtonGet()
{
    if (!m_canClick)
        return;
    PlayButtonSound();
    if (auto* hint = m_tutClickGacha.Get())
        hint->SetActive(false);
    Port<ITrackingService>::Get().LogEvent("xmas_event_roll_rewards");
    auto* rewards = m_rewardController.Get();
    // This path must run before the lock below, because OnButtonCandyAds does nothing once
    // m_canClick is false. A missing controller leads here too.
    if (!rewards || ProfileManager::Instance()->CandyCollected() < GameConfig::XMAS_GACHA_PRICE) {
        OnButtonCandyAds();
        return;
    }
    // The flags go up before Draw so that a candy change posted from within it is animated, and
    // the UpdateView it triggers keeps the buttons locked.
    m_isCandyChanging = true;
    m_isDrawing = true;
    m_canClick = false;
    m_drawnReward = rewards->Draw();
    // The reward is stored first, since the claw machine's callback hands out m_drawnReward;
    // without a claw machine it is shown directly.
    if (auto* claw = m_clawMachine.Get())
        UI_PopUp_XMasReward::EggSkinName = claw->ClickGet();
    else
        OnTakeReward();
}

void UI_PopUp_XMasGacha::OnTakeReward()
{
    if (!m_drawnReward)
        return;
    // The copy is taken and the stored reward cleared before showing, so a repeated callback finds
    // nothing and cannot show the prize twice.
    const XMasReward reward = *m_drawnReward;
    m_drawnReward.reset();
    // No reward popup means no reset event from it, so the lock is lifted here.
    if (!XMasRewardController::ShowReward(reward))
        OnResetStatesClawMachine();
}

void UI_PopUp_XMasGacha::OfferPendingCandy()
{
    if (m_isDrawing)
        return;
    const int32_t pending = ProfileManager::Instance()->UserData().XMasPendingCandy;
    if (pending <= 0)
        return;
    XMasReward candy;
    candy.candyQuantity = pending;
    // The lock is taken as for a draw and given back at once if the popup cannot open; this path
    // starts no claw machine, so only the flags are restored.
    m_isDrawing = true;
    m_canClick = false;
    if (!XMasRewardController::ShowReward(candy)) {
        m_isDrawing = false;
        m_canClick = true;
    }
}

void UI_PopUp_XMasGacha::OnResetStatesClawMachine()
{
    if (auto* claw = m_clawMachine.Get())
        claw->ResetAllStates();
    m_isDrawing = false;
    m_canClick = true;
}

void UI_PopUp_XMasGacha::OnButtonInfo()
{
    if (!m_canClick)
        return;
    PlayButtonSound();
    UI_PopUp_XMasTut::Open(nullptr);
}

void UI_PopUp_XMasGacha::OnButtonCandyAds()
{
    if (!m_canClick)
        return;
    IsMoreCandy = true;
    if (auto* popups = UIPopUpManager::Instance())
        popups->CreatePopUp(std::string(UI_PopUp_MoreCandy::TEMPLATE_PATH), PopUpAppearType::None, 0.4f, {}, true,
                            true);
}

void UI_PopUp_XMasGacha::OnButtonClose()
{
    if (!m_canClick)
        return;
    ClosePopUp(true, false);
}

// The countdown passes false for closeByButtonBack, so its end closes the popup even during a
// draw.
void UI_PopUp_XMasGacha::ClosePopUp(bool hasSound, bool closeByButtonBack)
{
    // The back key waits for the draw's reveal like the close button does.
    if (closeByButtonBack && !m_canClick)
        return;
    UIPopUp::ClosePopUp(hasSound, closeByButtonBack);
    Port<ITrackingService>::Get().LogEvent("pop_up_xmas_event_close");
    EventDispatcher::Instance()->PostEvent(std::string(ON_EVENT_HAS_CHANGED));
}

} // namespace Quofen::Tessiro
