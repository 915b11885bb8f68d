#pragma once

#include "engine/core/Behaviour.h"

namespace Quofen::Brevani {

class BrevaniGamePlay;
class GameplayScheduler;

// The game scene's head-up display: the part the play loop and the speed
// controller rely on (stars and the closing celebration that ends a game at
// three stars). Score digits, progress and the quality animation build on it.
class UIMainGameController : public engine::Behaviour {
public:
    static constexpr const char* SOUND_HANDCLAP = "event:/SoundFX/handclap";
    static constexpr float CLOSING_DELAY_SECONDS = 1.0f;
    static constexpr float CLOSING_WAIT_SECONDS = 3.0f;

    engine::Ref<BrevaniGamePlay> m_gameController;
    engine::Ref<GameplayScheduler> m_scheduler;
    engine::Ref<engine::GameObject> m_vfxCompletedSong;

    // The star just earned (the argument is not read).
    void ProcessShowStar(bool forceShowStar);
    // A battle pass was completed.
    void DisplayCompletedSong(float speedRatio);

    int ShownStars() const { return m_shownStars; }

    void OnDisable() override;

private:
    engine::Routine ClosingSequence(float delay);

    int m_shownStars = 0;
};

} // namespace Quofen::Brevani
