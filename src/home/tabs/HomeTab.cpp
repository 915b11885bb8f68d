/*
 * Maps each home tab to its caption and template path, and turns the configured tab numbers into
 * the list the tab controller builds its entries from.
 */
#include "home/tabs/HomeTab.h"

#include "engine/ui/RectTransform.h"
#include "gamedata/config/GameConfig.h"

namespace Quofen::Tessiro::UI {

const char* TabName(HomeTab tab) {
    switch (tab) {
        case HomeTab::Shop: return "SHOP";
        case HomeTab::LeaderBoard: return "RANK";
        case HomeTab::Home: return "HOME";
        case HomeTab::Search: return "SEARCH";
        default: return "BATTLE";
    }
}

const char* TabResourcePath(HomeTab tab) {
    switch (tab) {
        case HomeTab::Shop: return HomePagePaths::SHOP;
        case HomeTab::LeaderBoard: return HomePagePaths::LEADERBOARD;
        // The empty path tells ShowTab that there is no page to create.
        case HomeTab::Home: return "";
        case HomeTab::Search: return HomePagePaths::SEARCH;
        default: return HomePagePaths::BATTLE;
    }
}

HomeTabInfo HomeTabInfo::For(HomeTab tab, int tabIndex) {
    HomeTabInfo info;
    info.Tab = tab;
    info.TabIndex = tabIndex;
    // The UI:: prefix is needed: inside this struct a plain TabName finds the string member, not
    // the function.
    info.TabName = UI::TabName(tab);
    info.ResourcePath = UI::TabResourcePath(tab);
    return info;
}

std::vector<HomeTab> OnlineTabs() {
    std::vector<HomeTab> tabs;
    // Numbers are cast unchecked; one outside the enum gets the battle caption and path through
    // the default cases.
    for (int32_t t : GameConfig::OnlineTabs) tabs.push_back(static_cast<HomeTab>(t));
    return tabs;
}

}  // namespace Quofen::Tessiro::UI
