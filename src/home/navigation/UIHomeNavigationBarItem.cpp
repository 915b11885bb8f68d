/*
 * Switches one bar item between its active and inactive looks and passes its clicks on. Both looks
 * go through Apply, which sets the button, background, caption mask and icon either at once or by
 * tweens. Setup has to come first, since it supplies the background that Apply resizes together
 * with the button.
 */
#include "home/navigation/UIHomeNavigationBarItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/scene/UIMenuHomeController.h"

namespace Quofen::Tessiro::UI {

void UIHomeNavigationBarItem::Setup(UIMenuHomeController* controller, HomeTab itemTab, const std::string& iconPath,
                                    const std::string& caption, engine::ui::RectTransform* background) {
    homeController = controller;
    tab = itemTab;
    if (imgTabIcon) imgTabIcon->SetSprite(iconPath);
    if (txtTabName) txtTabName->text = caption;
    m_rectBg = background;
}

void UIHomeNavigationBarItem::Apply(engine::Vector2 size, engine::Vector2 maskSize, float iconScale, float iconY,
                                    float time) {
    // Tweens from an earlier look are stopped on all four parts first, or they would keep writing
    // over the new values, even in the instant case.
    engine::ui::RectTransform* parts[] = {m_rectButton, m_rectBg, m_txtMask, m_objIcon};
    for (auto* part : parts)
        if (part) engine::Tween::Kill(part);
    if (time <= 0) {
        if (m_rectButton) m_rectButton->sizeDelta = size;
        if (m_rectBg) m_rectBg->sizeDelta = size;
        // The mask keeps its own width and takes only the height: 80 uncovers the caption, 0
        // closes it.
        if (m_txtMask) m_txtMask->sizeDelta = {m_txtMask->sizeDelta.x, maskSize.y};
        if (m_objIcon) {
            m_objIcon->localScale = {iconScale, iconScale, 1};
            m_objIcon->SetAnchoredPositionY(iconY);
        }
        return;
    }
    if (m_rectButton) engine::Tween::Size(m_rectButton, size, time);
    if (m_rectBg) engine::Tween::Size(m_rectBg, size, time);
    if (m_txtMask) engine::Tween::Size(m_txtMask, {m_txtMask->sizeDelta.x, maskSize.y}, time);
    if (m_objIcon) {
        engine::Tween::Scale(m_objIcon, iconScale, time);
        engine::Tween::AnchorPosY(m_objIcon, iconY, time);
    }
}

void UIHomeNavigationBarItem::SetActiveLook(engine::Vector2 selectedSize, float time) {
    m_active = true;
    Apply(selectedSize, SIZE_TEXT_ACTIVE, SIZE_ICON_ACTIVE.x, ICON_POSITION_ACTIVE.y, time);
}

void UIHomeNavigationBarItem::SetInactiveLook(engine::Vector2 normalSize, float time) {
    m_active = false;
    Apply(normalSize, {0, 0}, 1, 0, time);
}

// The look is not touched here; it changes when SetActiveLook or SetInactiveLook is called.
void UIHomeNavigationBarItem::OnClickTab() {
    if (homeController) homeController->OnSelectTab(tab);
}

}  // namespace Quofen::Tessiro::UI
