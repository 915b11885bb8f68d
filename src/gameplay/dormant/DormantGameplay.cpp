/*
 * Implements small speed, progress and countdown helpers beside the play loop. They act on the
 * same static CurrentRunSpeed that the loop scrolls by, and the routines hold engine refs that are
 * tested again after a wait, since the scene may go away in between.
 */
#include "gameplay/dormant/DormantGameplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/SpeedGameController.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/theme/ThemesInGameDataModel.h"
#include "gameplay/tiles/NoteStart.h"

#include <algorithm>

namespace Quofen::Brevani {

float DormantGameplay::GetCurrentPercentSong(int stars, int consumed, const SpeedRules::StarRecords& records) {
    constexpr float SIX = 6.0f;
    if (stars >= 6) return 1.0f;
    const int s = std::max(stars, 0);
    const float R = static_cast<float>(records[static_cast<std::size_t>(s)]);
    const float r = s == 0 ? 0.0f : static_cast<float>(records[static_cast<std::size_t>(s - 1)]);
    // A star whose record does not exceed the previous one would divide by zero below, so only
    // whole stars count. With records 20 and 40, one star and 30 tiles give 1/6 + 10/20/6 = 0.25.
    if (R <= r) return static_cast<float>(s) / SIX;
    return static_cast<float>(s) / SIX + (static_cast<float>(consumed) - r) / (R - r) / SIX;
}

int DormantGameplay::GetNumTileTillNextStar(int currentStar, int consumed, const SpeedRules::StarRecords& records) {
    if (currentStar < 1 || currentStar > 6) return -1;
    return records[static_cast<std::size_t>(currentStar - 1)] - consumed;
}

float DormantGameplay::ConvertTilePerSec2Speed(float tileLengthInUnit, float tilesPerSecond) {
    return tileLengthInUnit * tilesPerSecond;
}

float DormantGameplay::SmoothSpeedStep(float startSpeed, float targetSpeed, float duration, float timeStep) {
    return duration > 0.0f ? (targetSpeed - startSpeed) / duration * timeStep : targetSpeed - startSpeed;
}

std::vector<std::string> DormantGameplay::CountdownTexts(int delay) {
    std::vector<std::string> texts;
    for (int t = 0; t <= delay; ++t) texts.push_back(std::to_string(delay - t));
    texts.emplace_back("Start");
    return texts;
}

void DormantGameplay::SetGlobalScale(engine::Transform* transform, engine::Vector3 scale) {
    if (!transform) return;
    // With the local scale at one, lossyScale gives what the parents contribute. Under a parent
    // scaled by 2, a wanted 3 becomes a local 1.5; an axis of zero is divided by 1 instead.
    transform->localScale = engine::Vector3::one();
    const engine::Vector3 world = transform->lossyScale();
    const auto safe = [](float v) { return v != 0.0f ? v : 1.0f; };
    transform->localScale = {scale.x / safe(world.x), scale.y / safe(world.y), scale.z / safe(world.z)};
}

void DormantGameplay::ChangeModeGame(BrevaniGamePlay& play, SpeedGameController& speed, int mode) {
    if (mode != ENDLESS_MODE) return;
    if (play.m_noteStart) play.m_noteStart->ChangeEndlessNote();
    speed.SkipStar();
    // The int cast selects the overload that adds points; a float would be judged as a tile
    // position.
    play.IncreaseScore(static_cast<int>(3 * play.ListTilesData.size()));
}

engine::Routine DormantGameplay::WaitToStartGame(engine::Ref<BrevaniGamePlay> play,
                                                 engine::Ref<UIMainGameController> hud, int delay) {
    for (const std::string& text : CountdownTexts(delay)) {
        if (hud) hud->DisplayStart(text);
        co_await engine::WaitForSeconds(1.0f);
    }
    if (hud) hud->OffTextStart();
    if (play) play->StartGame(-1.0f);
}

engine::Routine DormantGameplay::SmoothIncreasingSpeed(engine::Ref<BrevaniGamePlay> play, float startSpeed,
                                                       float targetSpeed, float duration, float timeStep) {
    const float step = SmoothSpeedStep(startSpeed, targetSpeed, duration, timeStep);
    // The epsilon counts a nearly reached target as reached, so float rounding adds no extra step.
    // From 4 to 6 over 2 s with 0.5 s steps, each step adds 0.5. Time outside Playing passes
    // without a change.
    while (SpeedGameController::CurrentRunSpeed + SpeedRules::STOP_EPSILON < targetSpeed) {
        co_await engine::WaitForSeconds(timeStep);
        if (!play) co_return;
        if (play->CurrentGameStage == GameStage::Playing) SpeedGameController::CurrentRunSpeed += step;
    }
}

void BigNoteSpeed::ChangeSpeedBigNote(bool isNoteBig) {
    if (isNoteBig) {
        // Remembered on the first stop only; a repeated call would otherwise store the zero set
        // below and the scroll would stay at zero after release.
        if (!m_stopped) m_rememberedSpeed = SpeedGameController::CurrentRunSpeed;
        m_stopped = true;
        SpeedGameController::CurrentRunSpeed = 0.0f;
    } else if (m_stopped) {
        m_stopped = false;
        SpeedGameController::CurrentRunSpeed = m_rememberedSpeed;
    }
}

} // namespace Quofen::Brevani
