#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <cstddef>

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace Quofen::Brevani {

// The press effects of the built-in themes: pool items spawned by name when
// a tile is pressed, held and completed.
class ThemeEffects {
public:
    // The circle style: a ring where a short tile was pressed, a ring where
    // a long tile was taken, a glow that follows a held tile's head and a
    // burst when the hold is complete.
    static constexpr const char* CIRCLE_TOUCH = "Effect_CircleTouch";
    static constexpr const char* CIRCLE_TOUCH_LONG = "Effect_CircleTouchLong";
    static constexpr const char* CIRCLE_KEEP = "Effect_CircleKeep";
    static constexpr const char* CIRCLE_COMPLETED = "Effect_CircleCompleted";
    // The music-note style's notes are the tiles' own pool item
    // (NoteSimple::EFFECT_MUSICNOTES).

    // Safe to call more than once.
    static void RegisterTemplates();
};

// Plays each time it is (re)activated: grows from startScale to endScale
// while fading out over `duration`; a looping one pulses between them.
class BurstEffect : public engine::Behaviour {
public:
    float startScale = 0.4f;
    float endScale = 1.4f;
    float duration = 0.45f;
    float startAlpha = 1.0f;
    bool loop = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;

    void OnEnable() override;
    void Update() override;

private:
    void Apply(float k);
    float m_time = 0.0f;
};

// Notes that drift along the effect's forward axis and fade. Like a particle
// system of the common engines, forward is the local z axis turned by
// `tiltX` degrees about the x axis: untilted the notes fly into the screen
// and are seen standing still; at -90 they rise.
class MusicNotesEffect : public engine::Behaviour {
public:
    float tiltX = 0.0f;
    float speed = 5.0f;
    float duration = 0.9f;
    std::vector<engine::Ref<engine::SpriteRenderer>> notes;

    void OnEnable() override;
    void Update() override;
    // Where note i stands after `seconds`, in the effect's local units.
    engine::Vector3 NoteOffset(std::size_t i, float seconds) const;

private:
    float m_time = 0.0f;
};

} // namespace Quofen::Brevani
