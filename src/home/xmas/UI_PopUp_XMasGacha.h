#pragma once
// The Christmas event popup: the candies held, the progress towards a draw,
// the player's countdown, two prize previews and the claw machine. A draw
// is decided and written at the tap; the claw machine and the reward popup
// only show it.
#include <optional>

#include "engine/core/Object.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/core/EventListener.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gameplay/ui/TweenConfig.h"
#include "home/xmas/XMasReward.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Quofen::Brevani::EventSeason {
class UITimer;
}

namespace Quofen::Tessiro {

class ClawMachine;
class UIXMasRewardItem;
class XMasRewardController;

class UI_PopUp_XMasGacha : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_XMASGACHA;
    static constexpr const char* ON_RESET_STATES_CLAW_MACHINE = "On_ResetStates_ClawMachine";
    static constexpr const char* ON_EVENT_HAS_CHANGED = "OnEventHasChanged";

    // Tells the candy popup to open in its more-candy form.
    static bool IsMoreCandy;

    engine::Ref<engine::ui::Text> m_txtCandy;
    engine::Ref<engine::ui::Text> m_txtPrice;
    engine::Ref<engine::ui::Image> m_imgPrice;
    engine::Ref<Brevani::EventSeason::UITimer> m_timer;
    engine::Ref<ClawMachine> m_clawMachine;
    engine::Ref<XMasRewardController> m_rewardController;
    engine::Ref<engine::GameObject> m_tutClickGacha;
    TweenConfig m_tweenCandyDown{0, 0.6f, engine::Ease::OutQuad};
    engine::Ref<UIXMasRewardItem> m_avatarItem;
    engine::Ref<UIXMasRewardItem> m_frameItem;
    engine::Ref<engine::ui::Button> m_btnGet;
    engine::Ref<engine::ui::Button> m_btnInfo;
    engine::Ref<engine::ui::Button> m_btnCandyAds;
    engine::Ref<engine::ui::Button> m_btnClose;

    static UI_PopUp_XMasGacha* Open();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateView() override;
    void ClosePopUp(bool hasSound, bool closeByButtonBack) override;
    void TrackingShowPopup() override;

    void SetViewCandy(float candyAmount, float fillAmount);

    void OnButtonGet();
    void OnButtonInfo();
    void OnButtonCandyAds();
    void OnButtonClose();
    void OnChangedXMasCandy(const EventParam& sender);
    void OnResetStatesClawMachine();

    bool CanClick() const { return m_canClick; }
    bool IsCandyChanging() const { return m_isCandyChanging; }

private:
    void OnTakeReward();
    // A candy prize left unclaimed (the popup or the game closed before the
    // claim) is offered again.
    void OfferPendingCandy();

    bool m_canClick = false;
    bool m_isCandyChanging = false;
    // From a draw's tap (or an unclaimed prize offered again) until the
    // reward popup reveals it or closes.
    bool m_isDrawing = false;
    bool m_listening = false;
    std::optional<XMasReward> m_drawnReward;
};

} // namespace Quofen::Tessiro
