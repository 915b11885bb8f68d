#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "gameplay/rules/SpeedRules.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Quofen::Brevani {

class BrevaniGamePlay;
class SpeedGameController;
class UIMainGameController;

// Play-loop and speed operations no screen of the game starts: an endless
// mode, a countdown before play, a smooth speed ramp, the big-tile pause and
// a few queries. Kept so the classes' interface is whole.
class DormantGameplay {
public:
    static constexpr int ENDLESS_MODE = 1;
    static constexpr int SKIPPED_STARS = 3;

    // Progress over six stars: 1 from star 6 on; with s stars (0..5) and c
    // tiles played, s/6 + (c - r)/(R - r)/6 with R = records[s] and
    // r = records[s - 1] (0 for s = 0).
    static float GetCurrentPercentSong(int stars, int consumed, const SpeedRules::StarRecords& records);
    // Tiles still to play for star currentStar (1..6); -1 otherwise.
    static int GetNumTileTillNextStar(int currentStar, int consumed, const SpeedRules::StarRecords& records);
    static float ConvertTilePerSec2Speed(float tileLengthInUnit, float tilesPerSecond);
    // Step of the smooth ramp: (target - start) / duration x timeStep.
    static float SmoothSpeedStep(float startSpeed, float targetSpeed, float duration, float timeStep);
    // The texts of the countdown before play: delay, delay-1, ..., 0, then
    // "Start" (each shown with "!").
    static std::vector<std::string> CountdownTexts(int delay);
    // The local scale that gives `transform` the world scale `scale`.
    static void SetGlobalScale(engine::Transform* transform, engine::Vector3 scale);

    // Endless mode (1): the start tile's endless look, three stars at once
    // and 3 points per tile. Other modes do nothing.
    static void ChangeModeGame(BrevaniGamePlay& play, SpeedGameController& speed, int mode);
    // The countdown, one second per text, then play starts.
    static engine::Routine WaitToStartGame(engine::Ref<BrevaniGamePlay> play, engine::Ref<UIMainGameController> hud,
                                           int delay);
    // Adds the step every timeStep seconds while the loop plays, until the
    // target is reached.
    static engine::Routine SmoothIncreasingSpeed(engine::Ref<BrevaniGamePlay> play, float startSpeed,
                                                 float targetSpeed, float duration, float timeStep);
};

// A big tile stops the scroll while it is held and restores it after.
class BigNoteSpeed {
public:
    void ChangeSpeedBigNote(bool isNoteBig);
    bool IsStopped() const { return m_stopped; }

private:
    float m_rememberedSpeed = 0.0f;
    bool m_stopped = false;
};

} // namespace Quofen::Brevani
