#pragma once
// The bar at the bottom of the home screen: one item per page in bar
// order, the active one wider and captioned, a highlight that slides to it.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "home/tabs/HomeTab.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIHomeNavigationBarItem;
class UIImageBlender;
class UIMenuHomeController;

class UIHomeNavigationBar : public engine::Behaviour {
public:
    static constexpr float NAV_TWEEN_DURATION = 0.39f;
    static constexpr float SPACING = -2;
    static constexpr float NAV_BUTTON_HEIGHT = 193;

    std::string m_iconShop, m_iconLeaderboard, m_iconHome, m_iconPK, m_iconSearch;
    std::vector<UIHomeNavigationBarItem*> m_uiNavs;
    std::vector<engine::ui::RectTransform*> m_rectIcons;
    UIImageBlender* m_longDetail = nullptr;
    UIImageBlender* m_shortDetail = nullptr;
    engine::ui::RectTransform* m_selectedRect = nullptr;
    float m_selectedSizeScale = 1.5f;
    // The width the bar lays its items over (the reference canvas width).
    float m_canvasWidth = 1080;

    void Setup(UIMenuHomeController* homeController, const std::vector<HomeTabInfo>& allTabInfos);
    void QuickSelectTab(int tabIndex);
    void SelectTab(int currentTab, int tab);
    std::string GetTabIcon(HomeTab tab) const;
    // Where the highlight stands over item i.
    float SelectedPositionX(int tabIndex) const;

    engine::Vector2 NormalSize() const { return m_normalSize; }
    engine::Vector2 SelectedSize() const { return m_selectedSize; }
    int TabCount() const { return m_tabCount; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnChangedHomeTheme();
    void ApplyTheme(bool fade);

    engine::Vector2 m_normalSize;
    engine::Vector2 m_selectedSize;
    int m_tabCount = 0;
};

}  // namespace Quofen::Tessiro::UI
