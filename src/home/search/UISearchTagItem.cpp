/*
 * Flips the chip's selected flag, then brings its marker object and sprite into line, skipping
 * whichever isn't set.
 */
#include "home/search/UISearchTagItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Quofen::Tessiro::UI {

void UISearchTagItem::ChangeStatus() {
    m_isSelected = !m_isSelected;
    if (m_objSelected) m_objSelected->SetActive(m_isSelected);
    if (m_imgStatus) m_imgStatus->sprite = m_sprStatus[m_isSelected ? 1 : 0];
}

}  // namespace Quofen::Tessiro::UI
