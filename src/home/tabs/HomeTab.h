#pragma once
// The home screen's pages and what the bar and the tab controller know of
// each: its place in the bar, its caption and the template it is built from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace Quofen::Tessiro::UI {

enum class HomeTab : int32_t { Shop = 0, LeaderBoard = 1, Home = 2, Search = 3, PK = 4 };

struct HomeTabInfo {
    HomeTab Tab = HomeTab::Home;
    int TabIndex = 0;
    std::string TabName;
    // Empty for the home page, which is the scene itself.
    std::string ResourcePath;
    engine::Ref<engine::ui::RectTransform> RectTrans;

    static HomeTabInfo For(HomeTab tab, int tabIndex);
};

// Page templates, one per page but home. A page is built from the template
// registered under its path; until one is, the page is a placeholder.
struct HomePagePaths {
    static constexpr const char* SHOP = "Prefabs/UI_PopUp_ShopTheme";
    static constexpr const char* LEADERBOARD = "Prefabs/UI_PopUp_LeaderBoard";
    static constexpr const char* SEARCH = "Prefabs/UI_PopUp_BoardSearch";
    static constexpr const char* BATTLE = "Prefabs/Photon/UI_PopUp_BattleOnline";
};

const char* TabName(HomeTab tab);
const char* TabResourcePath(HomeTab tab);
// GameConfig.OnlineTabs as tabs, in bar order.
std::vector<HomeTab> OnlineTabs();

}  // namespace Quofen::Tessiro::UI
