#include "home/shop/UIShopPromotion.h"

#include "engine/core/GameObject.h"
#include "home/shop/UISeasonPackItem.h"

namespace Quofen::Tessiro::UI {

void UIShopPromotion::OnEnable() { CheckShowSeasonPacks(); }

void UIShopPromotion::CheckShowSeasonPacks() {
    bool anyShown = false;
    // Every card is asked: one that does not show hides itself.
    for (const auto& pack : m_seasonPacks)
        if (UISeasonPackItem* card = pack.Get()) anyShown = card->CheckShowSeasonPack() || anyShown;
    if (engine::GameObject* board = m_boardSeason.Get()) board->SetActive(anyShown);
}

} // namespace Quofen::Tessiro::UI
