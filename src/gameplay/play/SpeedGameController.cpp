/*
 * Raises scroll speed and music pitch as stars are earned. A score event asks SpeedRules whether a
 * star or a loop boost is due; if so, targets are stored and a wait begins. When the last note
 * completes, a delayed routine raises isCompletedSong, the wait turns the targets into steps per
 * second, and Update applies them. Reset must run before a game's first score event, because it
 * fills the limits, star tables and records that the other methods read.
 */
#include "gameplay/play/SpeedGameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "gameplay/level/MainGameSceneManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/GameplayScheduler.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/ports/GameplayPorts.h"

#include <algorithm>

namespace Quofen::Brevani {

namespace {
// Looked up on each call, so a changed port takes effect at once. The ports must be set before
// use, as they are dereferenced directly.
IGameSession& Session() { return *GameplayPorts::Current().Session; }
IGameplaySound& Sound() { return *GameplayPorts::Current().Sound; }
} // namespace

void SpeedGameController::OnEnable() {
    // The callback captures this, so its token is kept for OnDisable to remove it.
    m_listeners.push_back(GameplayPorts::Current().Events->RegisterListener(
        BrevaniGamePlay::EVENT_INCREASE_SCORE, [this](IGameplayEvents::Param p) { TryIncreaseSpeed(p); }));
}

void SpeedGameController::OnDisable() {
    for (auto token : m_listeners) GameplayPorts::Current().Events->RemoveListener(token);
    m_listeners.clear();
}

void SpeedGameController::OnDestroy() {
    // The scheduler is a separate object, so its waits could otherwise resume and touch this
    // component after it is destroyed.
    if (m_scheduler) m_scheduler->StopAllOf(this);
}

void SpeedGameController::Reset() {
    speedTableNotes = SpeedRules::SPEED_TABLE_NOTES;
    engine::Transform* parent = transform()->parent();
    speedFactor = parent ? parent->localScale.y : 1.0f;
    baseRunSpeed = SpeedRules::BaseRunSpeed(Session().CurrentSongMusicData().TilePerSecond, speedFactor);
    // The ceiling for the whole game: score events are ignored once it is reached, and
    // IncreaseGameSpeed clamps its target to it.
    maxRunSpeed = SpeedRules::MAX_SPEED_FACTOR * baseRunSpeed;
    CurrentRunSpeed = baseRunSpeed;
    m_currentPitch = 1.0f;
    m_targetPitch = 1.0f;
    m_targetSpeed = baseRunSpeed;
    isIncreasingSpeed = false;
    isIncreasePitch = false;
    isCompletedSong = false;
    // Waits left over from an earlier game must not pick up this one's end.
    if (m_scheduler) m_scheduler->StopAllOf(this);
    Sound().ChangeSpeed(1.0f);

    // A table set in the scene takes precedence over the default. Either one is then corrected
    // against baseRunSpeed, so the base has to be computed first.
    speedNotesStar = sceneSpeedNotesStar ? *sceneSpeedNotesStar : SpeedRules::DefaultStarSpeeds(baseRunSpeed);
    SpeedRules::CorrectStarSpeeds(speedNotesStar, baseRunSpeed);
    m_speedRatio = SpeedRules::SpeedRatio(CurrentRunSpeed, baseRunSpeed, BrevaniGamePlay::SECOND_PER_TILE);
    const auto tileCount = m_gameController ? static_cast<std::int32_t>(m_gameController->ListTilesData.size()) : 0;
    starRecords = SpeedRules::MakeStarRecords(tileCount);
}

void SpeedGameController::SkipStar() {
    constexpr int SKIPPED_STARS = 3;
    IGameSession& session = Session();
    if (m_gameController) {
        BrevaniGamePlay::NumTileConsumed = static_cast<int>(m_gameController->ListTilesData.size());
        m_gameController->CurrentNumStar = SKIPPED_STARS;
    }
    session.SetSong_CurrentStar(session.Song_CurrentStar() + SKIPPED_STARS);
    if (m_uiController) m_uiController->ProcessShowStar(false);
    // Star tables are indexed by star number, so entry 3 belongs to the third star. Speed and
    // pitch take it at once, with no ramp.
    CurrentRunSpeed = speedNotesStar[SKIPPED_STARS];
    m_currentPitch = m_targetPitch = speedTableNotes[SKIPPED_STARS];
    isIncreasePitch = false;
    Sound().ChangeSpeed(m_currentPitch);
}

void SpeedGameController::TryIncreaseSpeed(IGameplayEvents::Param) {
    // At the ceiling this returns before Decide, so a score event then brings neither a star nor a
    // boost.
    if (CurrentRunSpeed >= maxRunSpeed || !m_gameController) return;
    BrevaniGamePlay* gc = m_gameController.Get();
    const int s = gc->CurrentNumStar;
    const int c = BrevaniGamePlay::NumTileConsumed;
    switch (SpeedRules::Decide(s, c, gc->CountListTileData, starRecords)) {
    case SpeedRules::StarStep::NextStar: {
        // The new count comes from the session and is copied to the game controller. With 1 in the
        // session, both become 2 and the targets come from entry 2.
        const int star = Session().Song_CurrentStar() + 1;
        Session().SetSong_CurrentStar(star);
        gc->CurrentNumStar = star;
        if (m_uiController) m_uiController->ProcessShowStar(false);
        if (star >= 1) {
            // Star counts beyond the tables reuse the last entry instead of reading past the end.
            const int index = std::clamp(star, 1, SpeedRules::STAR_COUNT - 1);
            m_targetPitch = speedTableNotes[index];
            m_targetSpeed = speedNotesStar[index];
            StartWaiting();
        }
        break;
    }
    case SpeedRules::StarStep::LoopBoost:
        // Entry 7 is used as a fraction to add: at 0.1, a speed of 10 would get a target of 11.
        // Boosts compound, since each starts from the current values.
        m_targetSpeed = CurrentRunSpeed * (1.0f + speedTableNotes[7]);
        m_targetPitch = m_currentPitch * (1.0f + speedTableNotes[7]);
        StartWaiting();
        break;
    case SpeedRules::StarStep::None:
        break;
    }
}

void SpeedGameController::StartWaiting() {
    // Passing this as owner lets Reset and OnDestroy stop the wait through StopAllOf.
    if (m_scheduler)
        m_scheduler->Start(WaitForCompletion(), this);
    else
        StartRoutine(WaitForCompletion());
}

engine::Routine SpeedGameController::WaitForCompletion() {
    while (!isCompletedSong) co_await engine::NextFrame{};
    // Lowering the flag uses up the completion, so with several waits pending one completion
    // releases a single wait. The target is read only now, so the latest one stored applies.
    isCompletedSong = false;
    IncreaseGameSpeed(CurrentRunSpeed, m_targetSpeed, SpeedRules::RAMP_SECONDS);
}

void SpeedGameController::LastNoteCompleted() { StartRoutine(CompleteAfterWait()); }

engine::Routine SpeedGameController::CompleteAfterWait() {
    co_await engine::WaitForSeconds(SpeedRules::COMPLETION_WAIT_SECONDS);
    isCompletedSong = true;
    if (Session().IsBattleOnline()) {
        Sound().SetPauseSong(true);
        // Shown before IncreaseGameSpeed recomputes m_speedRatio, so the display gets the ratio
        // from before this loop's increase.
        if (m_uiController) m_uiController->DisplayCompletedSong(m_speedRatio);
        // Must be set before the call below, which derives the pitch step from it.
        m_targetPitch = m_currentPitch * SpeedRules::BATTLE_LOOP_FACTOR;
        IncreaseGameSpeed(CurrentRunSpeed, CurrentRunSpeed * SpeedRules::BATTLE_LOOP_FACTOR, SpeedRules::RAMP_SECONDS);
        co_return;
    }
    // A chart played to its end without the third star has no closing
    // sequence to end it (some tile counts can never earn it): end here
    // rather than leave the player on an empty board. The tutorial song ends
    // through its own wait.
    if (m_gameController && m_gameController->CurrentNumStar < 3 && !Session().IsPlayingTutorialSong()) {
        if (m_gameController->m_sceneController) m_gameController->m_sceneController->EndGame();
    }
}

// Turns the targets into steps per second: going from 10 to 12 over 4 seconds gives 0.5. The
// duration must not be zero.
void SpeedGameController::IncreaseGameSpeed(float start, float target, float duration) {
    target = std::min(target, maxRunSpeed);
    // Already at the ceiling or at the target: no ramp starts, and the pitch is left alone too.
    if (target <= start) {
        isIncreasingSpeed = false;
        return;
    }
    m_targetSpeed = target;
    isIncreasingSpeed = true;
    isIncreasePitch = true;
    speedStep = (target - CurrentRunSpeed) / duration;
    pitchSpeedStep = (m_targetPitch - m_currentPitch) / duration;
    m_speedRatio = SpeedRules::SpeedRatio(CurrentRunSpeed, baseRunSpeed, BrevaniGamePlay::SECOND_PER_TILE);
}

void SpeedGameController::Update() {
    // Ramps hold their place in other stages and carry on when play resumes.
    if (!m_gameController || m_gameController->CurrentGameStage != GameStage::Playing) return;
    const float dt = engine::Time::deltaTime();
    if (isIncreasingSpeed) {
        CurrentRunSpeed += speedStep * dt;
        // Snaps to the exact target when close or past it: with a target of 12, a step from 11.9
        // to 12.4 ends at 12.
        if (CurrentRunSpeed + SpeedRules::STOP_EPSILON >= m_targetSpeed) {
            CurrentRunSpeed = m_targetSpeed;
            isIncreasingSpeed = false;
        }
    }
    if (isIncreasePitch) {
        // Tested before stepping, unlike speed, so a frame that reaches the target still sends
        // that pitch to the sound; the next frame just ends the ramp.
        if (m_currentPitch + SpeedRules::STOP_EPSILON >= m_targetPitch) {
            m_currentPitch = m_targetPitch;
            isIncreasePitch = false;
        } else {
            m_currentPitch = std::min(m_currentPitch + pitchSpeedStep * dt, m_targetPitch);
            Sound().ChangeSpeed(m_currentPitch);
        }
    }
}

} // namespace Quofen::Brevani
