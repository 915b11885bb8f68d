#pragma once

#include "engine/core/Object.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/popup/UIPopUp.h"
#include "gamedata/events/EventSeasonModel.h"
#include "gamedata/popups/PopUpAutoShowModel.h"

#include <array>
#include <functional>
#include <optional>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Quofen::Brevani::EventSeason {

class UITimer;
class UI_CollectReward;

// One reward icon of the season popup.
struct UI_SeasonRewardItem {
    engine::Ref<engine::ui::Image> m_imgIcon;
    engine::Ref<engine::ui::Text> m_txtReward;
};

// The season gift: the three rewards, the personal countdown and the claim
// buttons (rewarded ads, or free for subscribers).
class UI_PopUp_EventSeason : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_EVENT_SEASON;

    PopUpAutoShowName m_popUpName = PopUpAutoShowName::SummerGift;
    engine::Ref<engine::ui::Button> m_btnAds;
    engine::Ref<engine::ui::Button> m_btnFree;
    engine::Ref<engine::ui::Text> m_txtAdsCount;
    engine::Ref<engine::ui::Text> m_txtName;
    engine::Ref<engine::ui::Text> m_txtInfo;
    engine::Ref<UITimer> m_timer;
    std::array<UI_SeasonRewardItem, 3> m_rewardItems;
    engine::Ref<UI_CollectReward> m_collectReward;
    std::optional<EventSeasonModel> m_currentSeason;
    bool m_isTweenCollectRewards = false;

    // Opens the popup; the home button asks for the fly animation, the
    // profile's season route does not. Null when the template is missing.
    static UI_PopUp_EventSeason* Open(bool isTweenCollectRewards);

    void Start() override;
    void UpdateView() override;
    void OnDisable() override;
    void ClosePopUp(bool hasSound, bool closeByButtonBack) override;
    void SetIsTweenCollectRewards(bool value) { m_isTweenCollectRewards = value; }

    void OnButtonAds();
    void OnButtonFree();

private:
    void SetUpButtons();
    void AfterClaim();
};

} // namespace Quofen::Brevani::EventSeason
