#include "gameplay/play/UIMainGameController.h"

#include "engine/core/GameObject.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/GameplayScheduler.h"
#include "gameplay/ports/GameplayPorts.h"

namespace Quofen::Brevani {

void UIMainGameController::ProcessShowStar(bool) {
    IGameSession& session = *GameplayPorts::Current().Session;
    if (session.IsBattleOnline()) return;
    m_shownStars = session.Song_CurrentStar();
    if (m_shownStars == 3) StartRoutine(ClosingSequence(CLOSING_DELAY_SECONDS));
}

void UIMainGameController::DisplayCompletedSong(float speedRatio) {
    if (m_vfxCompletedSong) m_vfxCompletedSong->SetActive(false);
    StartRoutine(ClosingSequence(speedRatio > 0.0f ? 0.3f / speedRatio : 0.3f));
}

engine::Routine UIMainGameController::ClosingSequence(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (m_vfxCompletedSong) m_vfxCompletedSong->SetActive(true);
    GameplayPorts::Current().Sound->PlayOneShot(SOUND_HANDCLAP);
    if (GameplayPorts::Current().Session->IsBattleOnline()) co_return;
    co_await engine::WaitForSeconds(CLOSING_WAIT_SECONDS);
    if (m_gameController) m_gameController->ProcessEndGame();
}

void UIMainGameController::OnDisable() {
    if (m_scheduler) m_scheduler->StopAll();
}

} // namespace Quofen::Brevani
