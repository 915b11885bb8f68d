/*
 * Works out the top inset once at start and applies it to the rectangles passed to FixPopUp.
 */
#include "home/widgets/UIFixNotchManager.h"

#include "engine/ui/RectTransform.h"

namespace Quofen::Orsolin::UI {

void UIFixNotchManager::Start() {
    const engine::ui::RectTransform* safe = m_safeRect.Get();
    const engine::ui::RectTransform* canvas = m_canvas.Get();
    // For example, a safe anchor top of 0.95 on a canvas 2000 high gives about 100.
    if (safe && canvas) m_safeAreaTop = (1 - safe->anchorMax.y) * canvas->size().y;
}

void UIFixNotchManager::FixPopUp(engine::ui::RectTransform* popupRect, engine::ui::RectTransform* content) const {
    if (popupRect) {
        popupRect->SetAnchoredPositionY(m_safeAreaTop * 0.5f);
        popupRect->SetOffsetMax({popupRect->offsetMax().x, m_safeAreaTop});
        popupRect->SetOffsetMin({popupRect->offsetMin().x, 0});
    }
    // Relative to the current offset, so each call lowers the content's top by another inset.
    if (content) content->SetOffsetMax({content->offsetMax().x, content->offsetMax().y - m_safeAreaTop});
}

}  // namespace Quofen::Orsolin::UI
