#pragma once
// The shop's promotion tab: the season pack cards, on a board shown only
// while one of them is on offer.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace Quofen::Tessiro::UI {

class UISeasonPackItem;

class UIShopPromotion : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_boardSeason;
    std::vector<engine::Ref<UISeasonPackItem>> m_seasonPacks;

    void OnEnable() override;
    void CheckShowSeasonPacks();
};

} // namespace Quofen::Tessiro::UI
