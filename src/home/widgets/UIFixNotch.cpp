/*
 * Hands its popup and content rectangles to the notch manager once at start, if there is one.
 */
#include "home/widgets/UIFixNotch.h"

#include "engine/ui/RectTransform.h"
#include "home/widgets/UIFixNotchManager.h"

namespace Quofen::Orsolin::UI {

void UIFixNotch::Start() {
    if (const UIFixNotchManager* manager = UIFixNotchManager::TryGetInstance())
        manager->FixPopUp(m_popupRect.Get(), m_content.Get());
}

}  // namespace Quofen::Orsolin::UI
