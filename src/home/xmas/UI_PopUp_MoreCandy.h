#pragma once
// The candy popup: the daily free gift (free, or doubled by a rewarded ad),
// or, opened from the event popup with too few candies, more candies for a
// rewarded ad.
#include "engine/core/Object.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/ui/popup/UIPopUp.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro {

class UI_PopUp_MoreCandy : public UIPopUp {
public:
    static constexpr const char* TEMPLATE_PATH = GameDataFilePath::UI_POPUP_MORECANDY;
    static constexpr const char* GET_MORE_CANDY = "get_more_candy";
    static constexpr const char* DOUBLE_CANDY_CLAIMED = "double_candy_claimed";

    int32_t dailyQuantity = 4;
    int32_t moreQuantity = 2;
    engine::Ref<engine::ui::Text> txtHeader;
    engine::Ref<engine::ui::Text> txtQuantityReward;
    engine::Ref<engine::ui::Button> btnFree;
    engine::Ref<engine::ui::Button> btnAdsX2;
    engine::Ref<engine::ui::Button> btnAdsGetMore;
    engine::Ref<engine::ui::Button> btnClose;

    int32_t QuantityReward() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnButtonFree();
    void OnButtonAds();
    void OnButtonAdsGetMore();
    void OnButtonClose();

private:
    void Add(int32_t candies);
};

} // namespace Quofen::Tessiro
