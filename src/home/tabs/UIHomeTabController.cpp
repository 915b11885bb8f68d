/*
 * Keeps one entry per tab and slides pages across the content area. Setup fills the entries and
 * has to run first; SelectTab then goes through ShowTab, which creates a missing page, and
 * MoveTab, which sends the old page out and brings the new one in. The home tab has no page, so
 * there m_currentRect is null and moving to it just clears the page in front of the scene.
 */
#include "home/tabs/UIHomeTabController.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/ports/IBattleLauncher.h"
#include "framework/ports/Port.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/game/GameManager.h"
#include "home/scene/UIMenuHomeController.h"
#include "home/tabs/HomePlaceholderPage.h"

namespace Quofen::Tessiro::UI {

void UIHomeTabController::Setup(bool) {
    // Before layout the content can have no width; the last known width, 1080 at first, is kept
    // then. Both page size and slide distance depend on it.
    if (m_content && m_content->size().x > 0) m_canvasSizeDeltaX = m_content->size().x;
    // Pointers handed out by Info point into this vector and become invalid here.
    allTabInfos.clear();
    const auto tabs = OnlineTabs();
    for (size_t i = 0; i < tabs.size(); ++i) allTabInfos.push_back(HomeTabInfo::For(tabs[i], static_cast<int>(i)));
}

void UIHomeTabController::TestHomeUI(bool enableTabSearch) {
    allTabInfos.clear();
    std::vector<HomeTab> tabs;
    if (GameManager::Instance()->RemoteConfigData().GetBool("IsEnableBattleOnline", false)) tabs = OnlineTabs();
    else tabs = {enableTabSearch ? HomeTab::Search : HomeTab::Shop, HomeTab::Home, HomeTab::LeaderBoard};
    for (size_t i = 0; i < tabs.size(); ++i) allTabInfos.push_back(HomeTabInfo::For(tabs[i], static_cast<int>(i)));
}

HomeTabInfo* UIHomeTabController::Info(HomeTab tab) {
    for (auto& info : allTabInfos)
        if (info.Tab == tab) return &info;
    return nullptr;
}

int UIHomeTabController::TabIndex(HomeTab tab) const {
    for (const auto& info : allTabInfos)
        if (info.Tab == tab) return info.TabIndex;
    return -1;
}

void UIHomeTabController::SelectTab(HomeTab tab) {
    if (tab == m_currentTab) return;
    UIMenuHomeController::IsTabSearchOpening = false;
    ShowTab(tab);
    // Updated after ShowTab, because MoveTab still needs the old tab to know which way to slide.
    m_currentTab = tab;
}

engine::ui::RectTransform* UIHomeTabController::CreatePage(HomeTabInfo& info) {
    engine::ui::RectTransform* page = nullptr;
    if (engine::Templates::Has(info.ResourcePath)) {
        if (auto* go = engine::Templates::Instantiate(info.ResourcePath, m_content))
            page = go->transformAs<engine::ui::RectTransform>();
    }
    if (!page) page = HomePlaceholderPage::Build(m_content, info.TabName);
    // The page fills the content area, one canvas width wide.
    page->SetAnchors({0, 0}, {0, 1});
    page->pivot = {0, 0.5f};
    page->SetOffsetMin({0, 0});
    page->SetOffsetMax({m_canvasSizeDeltaX, 0});
    page->gameObject()->SetActive(false);
    // Keeping the reference is what makes the page built once; ShowTab creates one when this is
    // empty.
    info.RectTrans = page;
    return page;
}

void UIHomeTabController::ShowTab(HomeTab tab) {
    HomeTabInfo* info = Info(tab);
    if (info && !info->RectTrans && !info->ResourcePath.empty()) CreatePage(*info);
    // SelectTab has just cleared the flag, so it stays set while search is the chosen tab.
    if (tab == HomeTab::Search) UIMenuHomeController::IsTabSearchOpening = true;
    MoveTab(m_currentTab, tab);
}

void UIHomeTabController::MoveTab(HomeTab from, HomeTab to) {
    // Bar order sets the direction. From position 1 to 2 at width 1080, the old page goes to -1080
    // and the new one comes in from 1080; moving back mirrors this.
    const int p = TabIndex(from), q = TabIndex(to);
    const float width = m_canvasSizeDeltaX;
    if (engine::ui::RectTransform* current = m_currentRect.Get()) {
        engine::Tween::Kill(current, true);
        // The page may be destroyed during the slide, so the callback holds a Ref and checks it
        // before hiding the page.
        engine::Ref<engine::ui::RectTransform> leaving(current);
        engine::Tween::AnchorPosX(current, q > p ? -width : width, NAV_TWEEN_DURATION).OnComplete([leaving] {
            if (leaving) leaving->gameObject()->SetActive(false);
        });
        auto& battle = Port<IBattleLauncher>::Get();
        // The room is left as the slide begins, without waiting for the page to be hidden.
        if (battle.CarriesLauncher(current->gameObject())) battle.LeaveRoom(current->gameObject());
    }
    HomeTabInfo* info = Info(to);
    engine::ui::RectTransform* next = info ? info->RectTrans.Get() : nullptr;
    if (next) {
        // The page may still be sliding out from an earlier switch, with a callback that hides it.
        // Its tween is ended before the page is activated, or that callback could hide it again.
        engine::Tween::Kill(next, true);
        next->gameObject()->SetActive(true);
        next->transform()->SetAsLastSibling();
        next->SetAnchoredPositionX(q > p ? width : -width);
        engine::Tween::AnchorPosX(next, 0, NAV_TWEEN_DURATION);
    }
    m_currentRect = next;
}

void UIHomeTabController::ActiveCurrentTab(bool isActive) {
    engine::ui::RectTransform* current = m_currentRect.Get();
    if (!current) return;
    engine::Tween::Kill(current, true);
    if (isActive) {
        current->gameObject()->SetActive(true);
        engine::Tween::AnchorPosX(current, 0, NAV_TWEEN_DURATION);
    } else {
        engine::Ref<engine::ui::RectTransform> page(current);
        // m_currentRect is left as it is, so a later call with true brings the same page back.
        engine::Tween::AnchorPosX(current, m_canvasSizeDeltaX, NAV_TWEEN_DURATION).OnComplete([page] {
            if (page) page->gameObject()->SetActive(false);
        });
    }
}

}  // namespace Quofen::Tessiro::UI
