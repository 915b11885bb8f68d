/*
 * Plays the game by feeding pointer events into the engine's input, with one Finger record for
 * each press in progress. Each Update first drops the fingers lifted a frame ago and lifts those
 * whose press is finished, then looks for new tiles to press. Lifting comes before the stage and
 * score checks, so held fingers are still released once the game stops or pressing ends.
 */
#include "gameplay/scene/AutoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/rules/TouchJudge.h"
#include "gameplay/tiles/NoteMulti.h"
#include "gameplay/tiles/NoteStart.h"

#include <algorithm>

namespace Quofen::Brevani {

namespace {
// Presses land this far above a tile's bottom, and a tile is pressed once its
// bottom has come down to this far above the best line: the press is then in
// the best row.
constexpr float PRESS_INSIDE = 1.2f;
constexpr float PRESS_WHEN_ABOVE_LINE = 0.6f;
} // namespace

int AutoPlayer::FreeFingerId() const {
    // Takes the lowest free id from 1 up. A finger being lifted still holds its id, so the id is
    // not pressed again in the frame of its release.
    for (int id = 1;; ++id)
        if (std::none_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

bool AutoPlayer::IsTouched(const NoteSimple* tile) const {
    return std::any_of(m_fingers.begin(), m_fingers.end(), [tile](const Finger& f) { return f.tile == tile; });
}

void AutoPlayer::Touch(NoteSimple* tile, engine::Vector3 world, bool hold) {
    engine::Camera* camera = m_gameController->MainCamera();
    // Without a camera no finger is recorded, so the tile stays untouched and the next Update
    // tries it again.
    if (!camera) return;
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    Finger finger;
    finger.id = FreeFingerId();
    finger.screen = {s.x, s.y};
    finger.tile = tile;
    finger.holding = hold;
    engine::Input::FeedPointerDown(finger.id, finger.screen);
    m_fingers.push_back(finger);
    ++m_presses;
}

void AutoPlayer::Update() {
    if (!m_gameController) return;
    BrevaniGamePlay* gc = m_gameController.Get();

    // Fingers lifted last frame are free again.
    std::erase_if(m_fingers, [](const Finger& f) { return f.lifting; });
    // Fingers pressed last frame have done their press by now.
    for (Finger& f : m_fingers) {
        if (f.lifting) continue;
        const auto* multi = dynamic_cast<const NoteMulti*>(f.tile.Get());
        // A held finger waits until the long tile has finished its move or gone inactive. If the
        // tile no longer exists, both tests come out true and the finger lifts.
        const bool done = !f.holding || !multi || multi->IsMoveComplete() || !multi->gameObject()->activeInHierarchy();
        const bool pressed = !f.tile || !f.tile->IsClickable();
        if (pressed && done) {
            engine::Input::FeedPointerUp(f.id, f.screen);
            f.lifting = true;
        }
    }

    const GameStage stage = gc->CurrentGameStage;
    if (stage == GameStage::Initialized && gc->m_noteStart && gc->m_noteStart->gameObject()->activeInHierarchy() &&
        !IsTouched(gc->m_noteStart.Get())) {
        NoteStart* start = gc->m_noteStart.Get();
        const engine::Vector3 p = start->transform()->position();
        Touch(start, {p.x, p.y + TileGeometry::DEFAULT_SIZE_TILE_Y / 2.0f, 0.0f}, false);
        return;
    }
    if (stage != GameStage::Playing) return;
    if (StopAtScore > 0 && GameplayPorts::Current().Session->Song_CurrentScore() >= StopAtScore) return;

    const float line = TouchJudge::PerfectLine(gc->bottomOfScreenPosition.y);
    for (const auto& ref : gc->LiveTiles()) {
        NoteSimple* tile = ref.Get();
        if (!tile || !tile->IsClickable() || IsTouched(tile) || !gc->CanTouchNote(tile)) continue;
        const float bottom = tile->Bottom();
        // Skips only this tile, so the loop does not rely on the list being sorted by height.
        if (bottom > line + PRESS_WHEN_ABOVE_LINE) continue;
        // A tile 0.6 above the line is pressed at line + 1.8. One whose bottom is 2 below it would
        // give line - 0.8, so the press moves up to line + 0.1 to stay in the best row. The clamp
        // keeps it on the tile, which must be taller than 0.01 for the bounds to be in order.
        const float y = std::clamp(std::max(bottom + PRESS_INSIDE, line + 0.1f), bottom, tile->Top() - 0.01f);
        const engine::Vector3 p = tile->transform()->position();
        Touch(tile, {p.x, y, 0.0f}, dynamic_cast<NoteMulti*>(tile) != nullptr);
    }
}

} // namespace Quofen::Brevani
