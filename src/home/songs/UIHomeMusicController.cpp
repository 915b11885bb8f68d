#include "home/songs/UIHomeMusicController.h"

#include "engine/ui/Image.h"
#include "gameplay/songlist/ZD_UISongList.h"

namespace Quofen::Tessiro::UI {

void UIHomeMusicController::Start() { SetupUI(); }

void UIHomeMusicController::SetupUI() {
    // One game today: the first header and the product songs.
    m_gameID = 0;
    if (m_imgHeaderGame && !m_sprHeaderGame.empty()) m_imgHeaderGame->sprite = m_sprHeaderGame.front();
    if (m_songList) m_songList->SetUp();
}

} // namespace Quofen::Tessiro::UI
