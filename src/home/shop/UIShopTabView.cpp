/*
 * Switches the shop page between its tabs. Buttons, labels and contents are parallel lists sharing
 * one index, and EnableTab applies an on or off state to all three. Start turns every tab off
 * before turning the themes tab on, so the contents' initial state does not matter.
 */
#include "home/shop/UIShopTabView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/MainGameUtils.h"
#include "framework/sound/SoundManager.h"

namespace Quofen::Tessiro::UI {

void UIShopTabView::Start() {
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        EnableTab(static_cast<int>(i), false);
        if (engine::ui::Button* tab = m_tabs[i].Get())
            tab->rectTransform()->sizeDelta = {TAB_WIDTH * MainGameUtils::deviceWidthMultiplier(), TAB_HEIGHT};
    }
    m_currentTab = TAB_THEMES;
    EnableTab(m_currentTab, true);
}

void UIShopTabView::EnableTab(int indexTab, bool isEnable) {
    // Only the button list bounds the index; the label and content lists may be shorter and are
    // checked separately below.
    if (indexTab < 0 || indexTab >= static_cast<int>(m_tabs.size())) return;
    const auto i = static_cast<std::size_t>(indexTab);
    // The selected tab lets the bar's own colour through.
    if (engine::ui::Button* tab = m_tabs[i].Get())
        if (auto* image = tab->gameObject()->GetComponent<engine::ui::Image>())
            image->color = isEnable ? engine::Color{0, 0, 0, 0} : engine::Color::white();
    if (i < m_txtTabs.size())
        if (engine::ui::Text* label = m_txtTabs[i].Get()) label->color = isEnable ? m_colorOn : m_colorOff;
    if (i < m_tabContents.size())
        if (engine::GameObject* content = m_tabContents[i].Get()) content->SetActive(isEnable);
}

void UIShopTabView::SwitchTo(int indexTab) {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    // Off before on: pressing the tab already shown must leave it on, and the reverse order would
    // turn it off.
    EnableTab(m_currentTab, false);
    m_currentTab = indexTab;
    EnableTab(m_currentTab, true);
}

void UIShopTabView::OnTabThemes() { SwitchTo(TAB_THEMES); }

void UIShopTabView::OnTabPromotion() { SwitchTo(TAB_PROMOTION); }

void UIShopTabView::SelectTab(int indexTab) {
    m_currentTab = indexTab;
    EnableTab(m_currentTab, true);
}

} // namespace Quofen::Tessiro::UI
