/*
 * Grants candies in one of two forms, chosen when the popup is enabled from the static
 * UI_PopUp_XMasGacha::IsMoreCandy. OnEnable shows the buttons of that form, and QuantityReward
 * later reads the form back from whether the free button is active. The claims go through Add and
 * then close the popup, the ad claims only once the ad's callback reports a reward. OnDisable
 * clears the flag, so the next opening is the daily one unless the flag is set again.
 */
#include "home/xmas/UI_PopUp_MoreCandy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/popups/PopUpAutoShowManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/IAdsManager.h"
#include "home/xmas/UI_PopUp_XMasGacha.h"

namespace Quofen::Tessiro {

namespace {
void PlayButtonSound() { SoundManager::Instance()->PlayButtonSound(); }

void Show(const engine::Ref<engine::ui::Button>& button, bool shown)
{
    if (auto* b = button.Get())
        b->gameObject()->SetActive(shown);
}
} // namespace

// The free button is shown only in the daily form, so its state selects the amount: 4 with the
// default quantities, otherwise 2. Read this before closing, since a deactivated popup would give
// the second amount.
int32_t UI_PopUp_MoreCandy::QuantityReward() const
{
    auto* free = btnFree.Get();
    return free && free->gameObject()->activeInHierarchy() ? dailyQuantity : moreQuantity;
}

void UI_PopUp_MoreCandy::Start()
{
    UIPopUp::Start();
    if (auto* b = btnFree.Get())
        b->onClick.AddListener(this, [this] { OnButtonFree(); });
    if (auto* b = btnAdsX2.Get())
        b->onClick.AddListener(this, [this] { OnButtonAds(); });
    if (auto* b = btnAdsGetMore.Get())
        b->onClick.AddListener(this, [this] { OnButtonAdsGetMore(); });
    if (auto* b = btnClose.Get())
        b->onClick.AddListener(this, [this] { OnButtonClose(); });
}

void UI_PopUp_MoreCandy::OnEnable()
{
    UIPopUp::OnEnable();
    const bool more = UI_PopUp_XMasGacha::IsMoreCandy;
    if (auto* text = txtHeader.Get())
        text->SetText(more ? "More Candy More Funny" : "Daily Free Candy");
    if (auto* text = txtQuantityReward.Get())
        text->SetText("+" + std::to_string(more ? moreQuantity : dailyQuantity));
    Show(btnAdsGetMore, more);
    Show(btnClose, more);
    Show(btnFree, !more);
    Show(btnAdsX2, !more);
    // Only the daily form records itself as XMasDaily, so asking for more candies does not touch
    // that state.
    if (!more)
        if (auto* manager = PopUpAutoShowManager::TryGetInstance())
            manager->SavePopUpState(PopUpAutoShowName::XMasDaily);
}

void UI_PopUp_MoreCandy::OnDisable() { UI_PopUp_XMasGacha::IsMoreCandy = false; }

void UI_PopUp_MoreCandy::Add(int32_t candies)
{
    auto* profile = ProfileManager::Instance();
    profile->SetCandyCollected(profile->CandyCollected() + candies);
}

void UI_PopUp_MoreCandy::OnButtonFree()
{
    Add(QuantityReward());
    ClosePopUp(true, false);
}

void UI_PopUp_MoreCandy::OnButtonAds()
{
    PlayButtonSound();
    engine::Ref<UI_PopUp_MoreCandy> self(this);
    Port<IAdsManager>::Get().ViewRewardedVideo(
        DOUBLE_CANDY_CLAIMED,
        [self](bool rewarded) {
            // The popup may be destroyed or hidden while the ad runs, so it is looked up again
            // through the reference and must still be active. That also keeps QuantityReward
            // right: 4 daily candies become 8.
            auto* popup = self.Get();
            if (!rewarded || !popup || !popup->gameObject()->activeInHierarchy())
                return;
            popup->Add(2 * popup->QuantityReward());
            popup->ClosePopUp(false, false);
        },
        true);
}

void UI_PopUp_MoreCandy::OnButtonAdsGetMore()
{
    PlayButtonSound();
    engine::Ref<UI_PopUp_MoreCandy> self(this);
    Port<IAdsManager>::Get().ViewRewardedVideo(
        GET_MORE_CANDY,
        [self](bool rewarded) {
            auto* popup = self.Get();
            if (!rewarded || !popup || !popup->gameObject()->activeInHierarchy())
                return;
            Port<ITrackingService>::Get().LogEvent("xmas_view_rewarded");
            popup->Add(popup->QuantityReward());
            popup->ClosePopUp(false, false);
        },
        true);
}

void UI_PopUp_MoreCandy::OnButtonClose() { ClosePopUp(true, false); }

} // namespace Quofen::Tessiro
