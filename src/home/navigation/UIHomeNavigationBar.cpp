/*
 * Lays out the bottom bar and moves its highlight between tabs. Setup fixes the two item widths
 * from the tab count, fills the items and leaves them all inactive, so QuickSelectTab or SelectTab
 * has to follow to make one active. The items animate their own sizes, and LateUpdate reads those
 * sizes to place them side by side, so positions follow a running tween. Theme changes arrive
 * through the EventDispatcher between OnEnable and OnDisable.
 */
#include "home/navigation/UIHomeNavigationBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ui/layout/UIHomeTweenTarget.h"
#include "home/navigation/UIHomeNavigationBarItem.h"
#include "framework/ui/theme/BlendTextureDatabase.h"
#include "framework/ui/theme/UIImageBlender.h"

namespace Quofen::Tessiro::UI {

std::string UIHomeNavigationBar::GetTabIcon(HomeTab tab) const {
    switch (tab) {
        case HomeTab::Shop: return m_iconShop;
        case HomeTab::LeaderBoard: return m_iconLeaderboard;
        case HomeTab::Search: return m_iconSearch;
        case HomeTab::PK: return m_iconPK;
        default: return m_iconHome;
    }
}

void UIHomeNavigationBar::Setup(UIMenuHomeController* homeController, const std::vector<HomeTabInfo>& allTabInfos) {
    const int n = static_cast<int>(allTabInfos.size());
    m_tabCount = n;
    const float s = m_selectedSizeScale;
    // The widths must fill the canvas with one item selected: s * normal + (n - 1) * normal - 2 *
    // (n - 1) = m_canvasWidth, where 2 is SPACING with its sign turned, so the two change
    // together. Five tabs at the defaults give 1088 / 5.5, about 197.8, and 296.7 for the selected
    // one.
    const float normal = n > 0 ? (m_canvasWidth + 2.0f * (n - 1)) / (s + n - 1) : 0;
    m_normalSize = {normal, NAV_BUTTON_HEIGHT};
    m_selectedSize = {s * normal, NAV_BUTTON_HEIGHT};
    if (m_selectedRect) m_selectedRect->sizeDelta = m_selectedSize;
    for (size_t i = 0; i < m_uiNavs.size(); ++i) {
        UIHomeNavigationBarItem* item = m_uiNavs[i];
        // m_rectIcons may be shorter than m_uiNavs or hold nulls, but each m_uiNavs entry must
        // exist.
        engine::ui::RectTransform* bg = i < m_rectIcons.size() ? m_rectIcons[i] : nullptr;
        const bool used = static_cast<int>(i) < n;
        item->gameObject()->SetActive(used);
        if (bg) bg->gameObject()->SetActive(used);
        if (!used) continue;
        const HomeTabInfo& info = allTabInfos[i];
        item->Setup(homeController, info.Tab, GetTabIcon(info.Tab), info.TabName, bg);
        // Comes after item->Setup, which hands over the background that this call resizes.
        item->SetInactiveLook(m_normalSize, 0);
        if (info.Tab == HomeTab::Home)
            if (auto* target = UIHomeTweenTarget::Instance()) target->SetBtnHome(item->transform());
    }
    ApplyTheme(false);
    LateUpdate();
}

// Counts i normal items and gaps to the left, then half the selected width. Tab 2 of five gives
// 395.6 - 4 + 148.4 = 540, the middle of 1080.
float UIHomeNavigationBar::SelectedPositionX(int i) const {
    return i * m_normalSize.x + i * SPACING + m_selectedSize.x / 2;
}

// Jumps without a tween and leaves the item that was active before as it is, so it suits the state
// right after Setup.
void UIHomeNavigationBar::QuickSelectTab(int tabIndex) {
    if (tabIndex < 0 || tabIndex >= m_tabCount || tabIndex >= static_cast<int>(m_uiNavs.size())) return;
    m_uiNavs[tabIndex]->SetActiveLook(m_selectedSize, 0);
    if (m_selectedRect) {
        engine::Tween::Kill(m_selectedRect);
        m_selectedRect->SetAnchoredPositionX(SelectedPositionX(tabIndex));
    }
    LateUpdate();
}

void UIHomeNavigationBar::SelectTab(int currentTab, int tab) {
    const int count = std::min(m_tabCount, static_cast<int>(m_uiNavs.size()));
    if (tab < 0 || currentTab < 0 || currentTab >= count || tab >= count) return;
    // With both indexes equal, the second call wins and the item ends active.
    m_uiNavs[currentTab]->SetInactiveLook(m_normalSize, NAV_TWEEN_DURATION);
    m_uiNavs[tab]->SetActiveLook(m_selectedSize, NAV_TWEEN_DURATION);
    if (m_selectedRect) {
        engine::Tween::Kill(m_selectedRect);
        engine::Tween::AnchorPosX(m_selectedRect, SelectedPositionX(tab), NAV_TWEEN_DURATION);
    }
}

void UIHomeNavigationBar::LateUpdate() {
    // The items stand side by side at their current widths, as a row
    // layout with the bar's spacing would place them.
    float x = 0;
    for (int i = 0; i < m_tabCount && i < static_cast<int>(m_uiNavs.size()); ++i) {
        engine::ui::RectTransform* button = m_uiNavs[i]->m_rectButton;
        // An item without a button takes no room in the row.
        if (!button) continue;
        const float w = button->sizeDelta.x;
        button->SetAnchoredPosition({x + w / 2, NAV_BUTTON_HEIGHT / 2});
        if (i < static_cast<int>(m_rectIcons.size()) && m_rectIcons[i])
            m_rectIcons[i]->SetAnchoredPosition({x + w / 2, NAV_BUTTON_HEIGHT / 2});
        x += w + SPACING;
    }
}

void UIHomeNavigationBar::OnEnable() {
    EventDispatcher::Instance()->RegisterListener("On_Changed_HomeTheme", this, &UIHomeNavigationBar::OnChangedHomeTheme);
}

void UIHomeNavigationBar::OnDisable() {
    // A null here means there is no dispatcher to unregister from.
    if (auto* bus = EventDispatcher::TryGetInstance())
        bus->RemoveListener("On_Changed_HomeTheme", this, &UIHomeNavigationBar::OnChangedHomeTheme);
}

void UIHomeNavigationBar::OnChangedHomeTheme() { ApplyTheme(true); }

void UIHomeNavigationBar::ApplyTheme(bool fade) {
    const ThemeBlendModel* theme = BlendTextureDatabase::Instance().GetCurrentTheme();
    if (!theme) return;
    if (fade) {
        if (m_longDetail) m_longDetail->ChangeSprite(theme->longNavDetail);
        if (m_shortDetail) m_shortDetail->ChangeSprite(theme->shortNavDetail);
    } else {
        if (m_longDetail) m_longDetail->Init(theme->longNavDetail);
        if (m_shortDetail) m_shortDetail->Init(theme->shortNavDetail);
    }
    for (int i = 0; i < m_tabCount && i < static_cast<int>(m_uiNavs.size()); ++i) {
        engine::ui::Text* caption = m_uiNavs[i]->txtTabName;
        if (!caption) continue;
        // A tint still running from an earlier theme change would otherwise overwrite the new
        // colour.
        engine::Tween::Kill(caption);
        if (fade) engine::Tween::Tint(caption, theme->tabColor, 0.5f);
        else caption->color = theme->tabColor;
    }
}

}  // namespace Quofen::Tessiro::UI
