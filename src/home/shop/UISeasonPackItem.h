#pragma once
// A season card of the shop's promotion tab: the season it sells, its
// countdown while it is the player's current season, and the claim buttons
// the season popup has (rewarded ads up to the remote price, or free for
// subscribers).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "gamedata/events/EventSeasonModel.h"

#include <optional>
#include <string>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Quofen::Brevani::EventSeason {
class UITimer;
}

namespace Quofen::Tessiro::UI {

class UISeasonPackItem : public engine::Behaviour {
public:
    static constexpr const char* EVENT_CHANGE_AVATAR = "User_ChangeAvatar";
    static constexpr const char* EVENT_CHANGE_FRAME = "User_ChangeFrame";

    std::string m_eventSeasonId;
    engine::Ref<Brevani::EventSeason::UITimer> m_uiTimer;
    engine::Ref<engine::ui::Button> m_btnAds;
    engine::Ref<engine::ui::Button> m_btnFree;
    engine::Ref<engine::ui::Text> m_txtAdsCount;
    std::optional<Brevani::EventSeason::EventSeasonModel> m_eventSeason;

    // Whether the card shows; a card that does not hides itself.
    bool CheckShowSeasonPack();

    void Start() override;
    void OnButtonAds();
    void OnButtonFree();

private:
    void Hide();
    void AfterClaim();
};

} // namespace Quofen::Tessiro::UI
