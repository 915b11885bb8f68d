#pragma once
// The shop page (its tab bar, the theme shop and the promotion tab with the
// season cards), drawn in the house look.
namespace Quofen::Tessiro::UI {

class ShopTemplates {
public:
    // The season each promotion card sells.
    static constexpr const char* SEASON_PACK_ID = "summer_2024";

    // Registers "Prefabs/UI_PopUp_ShopTheme", the theme button it uses and
    // the theme previews (idempotent).
    static void RegisterAll();
};

} // namespace Quofen::Tessiro::UI
