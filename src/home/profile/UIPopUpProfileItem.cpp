/*
 * Setup paints a cell from its item and three state flags and can be repeated on the same cell,
 * while a tap passes the stored item to the callback and leaves the marks to the next Setup.
 */
#include "home/profile/UIPopUpProfileItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Quofen::Tessiro::UI {

void UIPopUpProfileItem::Setup(OnClick onClick, const UserProfileItem& item, bool isUnlock, bool isSelected,
                               bool isInUse) {
    m_onClick = std::move(onClick);
    m_itemData = item;
    if (auto* image = m_imgItem.Get()) image->SetSprite(isUnlock ? item.TextureActive : item.TextureLocked);
    if (auto* selected = m_objSelected.Get()) selected->SetActive(isSelected);
    if (auto* inUse = m_objInUse.Get()) inUse->SetActive(isInUse);
}

void UIPopUpProfileItem::OnButtonSelectItem() {
    // The callback is empty until Setup has run, and calling an empty std::function throws.
    if (m_onClick) m_onClick(m_itemData);
}

}  // namespace Quofen::Tessiro::UI
