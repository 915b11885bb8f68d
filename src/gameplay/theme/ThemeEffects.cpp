/*
 * Registers the touch and note effects as templates and animates them. BuildBurst and
 * BuildMusicNotes attach sprites to a component, which works out scale, position and alpha from
 * the time since it was enabled. OnEnable resets that time, so one object can play again after
 * being disabled and enabled. A finished effect stays in place with zero alpha; nothing here
 * switches it off or destroys it.
 */
#include "gameplay/theme/ThemeEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/theme/ThemeSprites.h"
#include "gameplay/tiles/NoteSimple.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quofen::Brevani {

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

constexpr int EFFECT_ORDER = 20;
constexpr std::uint32_t NEON_CYAN = 0x00E5FF;
constexpr std::uint32_t NEON_PINK = 0xFF4FD8;
constexpr std::uint32_t CANDY_NOTES[] = {0xFF7AB6, 0x8A4FFF, 0xFFFFFF};

SpriteRenderer* AddSprite(GameObject* parent, const char* name, float size, std::shared_ptr<engine::Sprite> sprite) {
    GameObject* object = GameObject::Create(name, parent->transform());
    auto* sr = object->AddComponent<SpriteRenderer>();
    sr->drawMode = engine::SpriteDrawMode::Sized;
    sr->size = {size, size};
    sr->sortingOrder = EFFECT_ORDER;
    sr->sprite = std::move(sprite);
    return sr;
}

// A burst of a ring (and, for the completed hold, a filled core).
void BuildBurst(GameObject* root, std::uint32_t rgb, float size, bool core, bool loop) {
    auto* burst = root->AddComponent<BurstEffect>();
    burst->sprites.emplace_back(AddSprite(root, "Ring", size, ThemeSprites::Ring(64, 6.0f, rgb, 1.0f, "EffectRing")));
    // The core is 0.6 of the ring's size: 1.8 inside the 3.0 ring of CIRCLE_COMPLETED.
    if (core) burst->sprites.emplace_back(AddSprite(root, "Core", size * 0.6f, ThemeSprites::Rounded(32, 32, 16, rgb, 0.8f, "EffectCore")));
    if (loop) {
        // Only a looping burst sets these; the others keep the defaults of BurstEffect.
        burst->loop = true;
        burst->startScale = 0.8f;
        burst->endScale = 1.1f;
        burst->duration = 0.5f;
        burst->startAlpha = 0.85f;
    }
}

void BuildMusicNotes(GameObject* root) {
    auto* effect = root->AddComponent<MusicNotesEffect>();
    for (std::uint32_t rgb : CANDY_NOTES)
        effect->notes.emplace_back(AddSprite(root, "Note", 0.9f, ThemeSprites::MusicNote(rgb, "EffectMusicNote")));
}

} // namespace

void ThemeEffects::RegisterTemplates() {
    const auto add = [](const char* name, engine::Templates::Builder builder) {
        // A template already registered under the name stays, so a second call changes nothing.
        if (!engine::Templates::Has(name)) engine::Templates::Register(name, std::move(builder));
    };
    add(CIRCLE_TOUCH, [](GameObject* root) { BuildBurst(root, NEON_CYAN, 2.4f, false, false); });
    add(CIRCLE_TOUCH_LONG, [](GameObject* root) { BuildBurst(root, NEON_PINK, 2.4f, false, false); });
    add(CIRCLE_KEEP, [](GameObject* root) { BuildBurst(root, NEON_PINK, 1.8f, true, true); });
    add(CIRCLE_COMPLETED, [](GameObject* root) { BuildBurst(root, NEON_CYAN, 3.0f, true, false); });
    add(NoteSimple::EFFECT_MUSICNOTES, BuildMusicNotes);
}

// ---------------------------------------------------------------- burst

void BurstEffect::OnEnable() {
    m_time = 0.0f;
    Apply(0.0f);
}

void BurstEffect::Update() {
    m_time += engine::Time::deltaTime();
    // The lower bound keeps a zero duration from dividing by zero.
    const float span = std::max(duration, 1e-3f);
    // When looping, k swings from 0 to 1 and back once per span: with 0.5 s it is 0 at the start,
    // 1 at 0.25 s and 0 again at 0.5 s, without a jump. Otherwise it climbs in a straight line and
    // stops at 1.
    Apply(loop ? 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * m_time / span) : std::min(m_time / span, 1.0f));
}

void BurstEffect::Apply(float k) {
    const float s = startScale + (endScale - startScale) * k;
    transform()->localScale = {s, s, 1.0f};
    // A looping burst keeps its alpha and only pulses in size; a single one fades to 0 as it
    // reaches endScale.
    const float alpha = loop ? startAlpha : startAlpha * (1.0f - k);
    for (auto& sprite : sprites)
        if (sprite) sprite->color = sprite->color.WithAlpha(alpha);
}

// ---------------------------------------------------------------- notes

engine::Vector3 MusicNotesEffect::NoteOffset(std::size_t i, float seconds) const {
    const float radians = tiltX * std::numbers::pi_v<float> / 180.0f;
    // Local forward (0, 0, 1) turned about x: y' = -sin, z' = cos.
    const engine::Vector3 forward{0.0f, -std::sin(radians), std::cos(radians)};
    // Each note leaves a little apart and sways to its own side.
    const float spread = (static_cast<float>(i) - 1.0f) * 0.9f;
    // Later notes travel slower: the three notes move at 1, 0.85 and 0.7 of the speed. The factor
    // turns negative from the eighth note on.
    const float travel = speed * seconds * (1.0f - 0.15f * static_cast<float>(i));
    // The sideways part grows from 0 and is full after 0.4 s, at -0.9, 0 and 0.9 for the three
    // notes.
    const float sway = spread * std::min(seconds * 2.5f, 1.0f);
    return {sway + forward.x * travel, forward.y * travel, forward.z * travel};
}

void MusicNotesEffect::OnEnable() {
    m_time = 0.0f;
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (notes[i]) {
            // At zero seconds both travel and sway are 0, so the notes start together at the
            // effect's origin. The alpha is restored because the last run faded it.
            notes[i]->transform()->localPosition = NoteOffset(i, 0.0f);
            notes[i]->color = notes[i]->color.WithAlpha(1.0f);
        }
}

void MusicNotesEffect::Update() {
    m_time += engine::Time::deltaTime();
    const float fade = 1.0f - std::min(m_time / std::max(duration, 1e-3f), 1.0f);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (!notes[i]) continue;
        const engine::Vector3 p = NoteOffset(i, m_time);
        // The screen shows x and y; depth only orders the drawing.
        notes[i]->transform()->localPosition = {p.x, p.y, 0.0f};
        notes[i]->color = notes[i]->color.WithAlpha(fade);
    }
}

} // namespace Quofen::Brevani
