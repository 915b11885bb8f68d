#pragma once
// The home screen's pages: the home page is the scene itself, every other
// page is built on first use from the template under its path (a
// placeholder until one is registered) and slides in and out sideways.
#include <vector>

#include "engine/core/Behaviour.h"
#include "home/tabs/HomeTab.h"

namespace Quofen::Tessiro::UI {

class UIHomeTabController : public engine::Behaviour {
public:
    static constexpr float NAV_TWEEN_DURATION = 0.39f;

    engine::ui::RectTransform* m_content = nullptr;  // parent of the pages

    // The argument is not used: the search page is always in the bar.
    void Setup(bool enableTabSearch);
    void SelectTab(HomeTab tab);
    // Bar position of a tab; -1 when it is not in the bar.
    int TabIndex(HomeTab tab) const;
    HomeTab CurrentTab() const { return m_currentTab; }
    engine::ui::RectTransform* CurrentRect() const { return m_currentRect.Get(); }
    const std::vector<HomeTabInfo>& AllTabInfos() const { return allTabInfos; }
    HomeTabInfo* Info(HomeTab tab);
    float CanvasWidth() const { return m_canvasSizeDeltaX; }

    // Nothing in the game calls these.
    void TestHomeUI(bool enableTabSearch);
    void ActiveCurrentTab(bool isActive);

private:
    void ShowTab(HomeTab tab);
    void MoveTab(HomeTab from, HomeTab to);
    engine::ui::RectTransform* CreatePage(HomeTabInfo& info);

    engine::Ref<engine::ui::RectTransform> m_currentRect;
    std::vector<HomeTabInfo> allTabInfos;
    float m_canvasSizeDeltaX = 1080;
    HomeTab m_currentTab = HomeTab::Home;
};

}  // namespace Quofen::Tessiro::UI
