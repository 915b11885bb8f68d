#pragma once
// The shop page's tab bar: the themes tab and the promotion tab, one shown
// at a time.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Quofen::Tessiro::UI {

class UIShopTabView : public engine::Behaviour {
public:
    static constexpr int TAB_THEMES = 0;
    static constexpr int TAB_PROMOTION = 1;
    static constexpr float TAB_WIDTH = 476;
    static constexpr float TAB_HEIGHT = 108;

    std::vector<engine::Ref<engine::ui::Button>> m_tabs;
    std::vector<engine::Ref<engine::ui::Text>> m_txtTabs;
    std::vector<engine::Ref<engine::GameObject>> m_tabContents;
    engine::Color m_colorOn = engine::Color::white();
    engine::Color m_colorOff = engine::Color::white();
    int m_currentTab = 0;

    void Start() override;

    void OnTabThemes();
    void OnTabPromotion();
    void SelectTab(int indexTab);
    void EnableTab(int indexTab, bool isEnable);

private:
    void SwitchTo(int indexTab);
};

} // namespace Quofen::Tessiro::UI
