/*
 * Turns a tap on a menu button into a click sound and a call on the board, passing the kind or the
 * difficulty stored on the item; without a board only the sound is left.
 */
#include "home/search/UISongSearchTypeItem.h"

#include "framework/sound/SoundManager.h"
#include "home/search/UIBoardSearch.h"

namespace Quofen::Tessiro::UI {

void UISongSearchTypeItem::OnButtonChangeSearchType() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    if (m_boardController) m_boardController->ChangeSearchType(m_searchType);
}

void UISongSearchTypeItem::OnButtonChangeSearchDifficult() {
    if (SoundManager* sound = SoundManager::TryGetInstance()) sound->PlayButtonSound();
    if (m_boardController) m_boardController->ChangeSearchDifficult(m_difficult);
}

} // namespace Quofen::Tessiro::UI
