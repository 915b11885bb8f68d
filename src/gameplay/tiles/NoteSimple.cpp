/*
 * Takes a short tile through placing, pressing and reuse. SetUp dresses it in the current theme,
 * places it in its column and makes it clickable. OnPress shows the pressed look for the theme's
 * hit style, then reports the hit, the score and an event to the game. SetUp also brings back what
 * a press moved or faded, and the long tile builds on the same sizing, theme and effect helpers.
 */
#include "gameplay/tiles/NoteSimple.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/rules/TileGeometry.h"
#include "gameplay/theme/ThemeEffects.h"
#include "gameplay/theme/ThemesInGameDataModel.h"
#include "gameplay/tiles/TilePool.h"

#include <algorithm>

namespace Quofen::Brevani {

void NoteSimple::Awake() {
    m_Transform = transform();
    // A collider already wired by the template is kept.
    if (!myCollider) myCollider = GetComponent<engine::BoxCollider2D>();
}

void NoteSimple::Start() {
    // Covers a tile that has a controller but has not been dressed by SetUp.
    if (m_gameController && !m_themeApplied) ChangeThemes(m_gameController->CurrentThemes());
}

const ThemesInGameDataModel* NoteSimple::Theme() const {
    return m_gameController ? &m_gameController->CurrentThemes() : nullptr;
}

// The fallback lets the edges be read before Awake or SetUp has stored the transform.
float NoteSimple::Bottom() const { return m_Transform ? m_Transform->position().y : transform()->position().y; }

// One row below the bottom edge when listening, half a row above it otherwise, so the two lines
// are one and a half rows apart.
float NoteSimple::PassLine(GameStage stage) const {
    return stage == GameStage::Listening ? Bottom() - TileGeometry::DEFAULT_SIZE_TILE_Y
                                         : Bottom() + TileGeometry::DEFAULT_SIZE_TILE_Y / 2.0f;
}

void NoteSimple::SetViewVisible(bool visible) {
    if (m_objView) m_objView->SetActive(visible);
}

void NoteSimple::SizeCollider() {
    if (!myCollider) return;
    myCollider->size = {TileGeometry::DEFAULT_SIZE_TILE_X, heightInUnit};
    // A box collider is centred on its offset while the tile's position is its bottom edge, hence
    // the half height.
    myCollider->offset = {0.0f, heightInUnit / 2.0f};
}

void NoteSimple::SetUp(BrevaniGamePlay* gameController, const TileData& data, engine::Vector3 spawnPos, int column,
                       float height_) {
    // SetUp may run before Awake, and the placement below needs the transform.
    if (!m_Transform) m_Transform = transform();
    m_gameController = gameController;
    // Themed from its first drawn frame rather than one frame later, and
    // again when it comes back from the pool after the theme changed.
    if (gameController && (!m_themeApplied || m_appliedTheme != &gameController->CurrentThemes()))
        ChangeThemes(gameController->CurrentThemes());
    m_tileData = data;
    m_indexColumn = column;
    SetViewVisible(true);
    // Only the height is taken from spawnPos; x follows from the column and z is 0.
    m_Transform->localPosition = {TileGeometry::ColumnX(column), spawnPos.y, 0.0f};
    // Must come before the sprite sizes and SizeCollider, which read it.
    heightInUnit = TileGeometry::HeightInUnit(height_, BrevaniGamePlay::SECOND_PER_TILE);
    if (noteNormal) {
        noteNormal->enabled = true;
        noteNormal->size = {TileGeometry::DEFAULT_SIZE_TILE_X, heightInUnit};
    }
    if (noteActived) {
        noteActived->enabled = false;
        noteActived->size = {TileGeometry::DEFAULT_SIZE_TILE_X, heightInUnit};
    }
    SizeCollider();
    height = height_;
    isClickable = true;
    isFinish = false;
    m_isPlaySound = false;

    const ThemesInGameDataModel* theme = Theme();
    if (m_tileData.type == TileType::Normal && theme && theme->EffectNoteNormal == EffectHit::MusicNote &&
        noteActived) {
        // The pressed look drifts off on its own; bring it back for reuse.
        engine::Transform* t = noteActived->transform();
        // Undoes the press: OnPress moved this sprite to the tile's parent, and the fade may have
        // left it at scale 1.1 and fully clear.
        t->SetParent(m_objView ? m_objView->transform() : m_Transform, false);
        t->localScale = engine::Vector3::one();
        t->localPosition = {0.0f, 0.0f, 0.0f};
        noteActived->color = engine::Color::white();
    }
}

engine::GameObject* NoteSimple::SpawnEffect(const std::string& item, engine::Vector3 worldPosition,
                                            engine::Transform* parent) {
    // An empty name means the theme has no such effect, so callers can pass theme fields
    // unchecked.
    if (item.empty() || !m_gameController) return nullptr;
    TilePool* pool = m_gameController->Pool();
    return pool ? pool->SpawnEffect(item, worldPosition, parent) : nullptr;
}

void NoteSimple::OnPress(TouchCover* touch, std::optional<engine::Vector3> touchPos) {
    if (!isClickable || !m_gameController) return;
    BrevaniGamePlay* gc = m_gameController.Get();
    gc->OnVibrate();
    isClickable = false;
    isFinish = true;

    const engine::Vector3 p = m_Transform->position();
    const ThemesInGameDataModel* theme = Theme();
    // Other tile types skip the pressed look but still count, score and post the event below.
    if (m_tileData.type == TileType::Normal && theme) {
        const EffectHit style = theme->EffectNoteNormal;
        // A circle theme without an effect name falls through to the plain sprite swap in the last
        // branch.
        if (style == EffectHit::CircleHit && !theme->EffectTouchNoteNormal.empty()) {
            if (noteNormal) noteNormal->enabled = false;
            SpawnEffect(theme->EffectTouchNoteNormal, {p.x, p.y + 1.35f, p.z});
        } else if (style == EffectHit::MusicNote) {
            if (noteNormal) noteNormal->enabled = false;
            if (noteActived) {
                noteActived->enabled = true;
                // Detached with its world placement kept, so the fading sprite no longer depends
                // on the tile's own transform or view.
                noteActived->transform()->SetParent(m_Transform->parent(), true);
                StartRoutine(FadeOutPressed(noteActived));
            }
            if (engine::GameObject* notes =
                    SpawnEffect(EFFECT_MUSICNOTES, {p.x, p.y + TileGeometry::DEFAULT_SIZE_TILE_Y, p.z - 1.0f}))
                if (auto* effect = notes->GetComponent<MusicNotesEffect>()) effect->tiltX = MUSIC_NOTES_TILT_X;
        } else {
            if (noteActived) noteActived->enabled = true;
            if (noteNormal) noteNormal->enabled = false;
        }
    }
    (void)touch;
    if (m_isFirstNote) gc->StartAutoPlayMusic(p);
    gc->TileFinished();
    if (touchPos) gc->IncreaseScore(touchPos->y);
    if (theme && !theme->EffectCompletedTouch.empty()) SpawnEffect(theme->EffectCompletedTouch, {p.x, Top() - 1.2f, p.z});
    // Comes after TileFinished and IncreaseScore, so the last tile is already counted when the end
    // is reported.
    if (m_isLastNote) gc->LastNoteCompleted();
    GameplayPorts::Current().Events->PostEvent(BrevaniGamePlay::EVENT_PRESS_NOTE, m_indexColumn);
}

engine::Routine NoteSimple::FadeOutPressed(engine::Ref<engine::SpriteRenderer> sprite) {
    // Fade to clear in 0.5 s while growing to 1.1 in the first 0.25 s.
    const float fade = 0.5f, grow = 0.25f;
    float t = 0.0f;
    while (t < fade) {
        co_await engine::NextFrame{};
        // The sprite may have gone during the wait, so the reference is tested again after each
        // frame.
        if (!sprite) co_return;
        t += engine::Time::deltaTime();
        // At t = 0.125 the sprite has alpha 0.75 and scale 1.05; at 0.25 it has alpha 0.5 and its
        // full scale of 1.1, which it keeps until the end. The caps hold both values when a long
        // frame overshoots.
        const float k = std::min(t / fade, 1.0f);
        const float s = 1.0f + 0.1f * std::min(t / grow, 1.0f);
        sprite->color = engine::Color::white().WithAlpha(1.0f - k);
        sprite->transform()->localScale = {s, s, 1.0f};
    }
    if (sprite) sprite->enabled = false;
}

// Restores only the press flags; sprites, sizes and position wait for the next SetUp.
void NoteSimple::Reset() {
    isClickable = true;
    isFinish = false;
}

void NoteSimple::ChangeThemes(const ThemesInGameDataModel& themes) {
    m_themeApplied = true;
    // SetUp compares addresses, not contents, to see whether the theme has changed.
    m_appliedTheme = &themes;
    if (noteNormal) noteNormal->sprite = themes.NoteNormal;
    if (noteActived) noteActived->sprite = themes.NoteNormalTapped;
    effectHit = themes.EffectNoteNormal;
}

} // namespace Quofen::Brevani
