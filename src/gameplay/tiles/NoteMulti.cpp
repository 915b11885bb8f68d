/*
 * Runs a long tile from press to completed hold. OnPress marks the tile as hit, OnShowUIWhenPress
 * starts the held height at the finger, and IncreaseActiveHeight adds scroll distance until the
 * hold completes through OnReleaseTouch, which pays the bonus. In the listening stage Update
 * supplies that growth itself. The circle style uncovers a mask and trims the idle sprite, while
 * the other styles swap the idle sprite for a pressed one.
 */
#include "gameplay/tiles/NoteMulti.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/rules/TileGeometry.h"
#include "gameplay/theme/ThemesInGameDataModel.h"
#include "gameplay/tiles/TilePool.h"

#include <algorithm>
#include <cmath>

namespace Quofen::Brevani {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}
void Show(const engine::Ref<engine::SpriteRenderer>& sprite, bool visible) {
    if (sprite) sprite->enabled = visible;
}
} // namespace

void NoteMulti::SetUp(BrevaniGamePlay* gameController, const TileData& data, engine::Vector3 spawnPos, int column,
                      float height_) {
    // The base call sizes the tile from the raw height and may call ChangeThemes, which applies
    // the mask with the held height of the previous use. The steps below must follow it to put in
    // the long tile's own sizes and a zero mask.
    NoteSimple::SetUp(gameController, data, spawnPos, column, height_);
    Show(noteNormal, true);
    Show(noteActived, false);
    // A completed hold leaves the tapped sprite here, so a reused tile needs the hold sprite back.
    if (noteActived && noteLongHold) noteActived->sprite = noteLongHold;
    isActiveAuto = false;
    Show(headObj, false);
    Show(tailObj, false);
    Show(dotObject, true);

    height = TileGeometry::LongTileDrawnSeconds(height_, BrevaniGamePlay::SECOND_PER_TILE);
    heightInUnit = TileGeometry::HeightInUnit(height, BrevaniGamePlay::SECOND_PER_TILE);
    for (auto* sprite : {noteNormal.Get(), noteActived.Get()})
        if (sprite) sprite->size = {TileGeometry::DEFAULT_SIZE_TILE_X, heightInUnit};
    // Reads height and heightInUnit, so both must already hold the drawn values.
    LayoutDots();
    if (lineObj) lineObj->size = {0.04f, std::max(heightInUnit - 3.4f, 0.0f)};
    isMoveComplete = false;
    cacheYHeight = 0.0f;
    // Repeated because the base call sized the collider before heightInUnit was changed above.
    SizeCollider();
    ApplyMask(0.0f);
    Show(spriteMask, false);
}

void NoteMulti::ApplyMask(float heldHeight) {
    // The mask covers the held part from the tile's bottom up (its sprite is
    // centred, hence the half height); under the circle style the idle look
    // shows only outside it.
    const float h = std::clamp(heldHeight, 0.0f, heightInUnit);
    if (spriteMask) {
        spriteMask->transform()->localScale = {MASK_WIDTH, h, 0.0f};
        spriteMask->transform()->localPosition = {0.0f, h / 2.0f, 0.0f};
    }
    if (!noteNormal) return;
    // With heightInUnit 10 and h 4, the circle style moves the idle sprite up 4 and cuts it to 6,
    // so its top stays at 10. Other styles hide nothing and keep it whole.
    const float hidden = IsCircleHit() ? h : 0.0f;
    noteNormal->transform()->localPosition.y = hidden;
    noteNormal->size = {TileGeometry::DEFAULT_SIZE_TILE_X, heightInUnit - hidden};
}

void NoteMulti::LayoutDots() {
    for (auto& dot : m_dots) Show(dot, false);
    m_dots.clear();
    const int noteCount = static_cast<int>(m_tileData.notes.size());
    // Two slots per second of drawn height, capped by the number of notes. A height of 1.6 with 5
    // notes gives n = 3, and the loop from 1 then places two dots. Leaving below 2 also keeps n -
    // 1 from being a zero divisor.
    const int n = std::min(static_cast<int>(std::floor(2.0f * height)), noteCount);
    if (n < 2 || !dotObject) return;
    for (int i = 1; i < n; ++i) {
        engine::GameObject* dot = nullptr;
        // Takes a pooled dot that is switched off and not yet used in this layout; a new one is
        // created only when none is left.
        for (auto& pooled : dotObjPool)
            if (pooled && !pooled->activeSelf() &&
                std::none_of(m_dots.begin(), m_dots.end(), [&](auto& d) { return d == pooled.Get(); }))
                dot = pooled.Get();
        if (!dot) {
            dot = engine::GameObject::Create("Dot", dotObject->transform());
            auto* sr = dot->AddComponent<engine::SpriteRenderer>();
            sr->drawMode = engine::SpriteDrawMode::Sized;
            sr->size = {0.3f, 0.3f};
            sr->sortingOrder = 4;
            if (const auto* theme = Theme()) sr->sprite = theme->Dot;
            dotObjPool.emplace_back(dot);
        }
        // Spaces the dots evenly, with the last one 1.4 below the top. For heightInUnit 9.4 and n
        // = 3 they sit at 5 and 8.
        dot->transform()->localPosition = {
            0.0f, 2.0f + static_cast<float>(i) * (heightInUnit - 3.4f) / static_cast<float>(n - 1), -0.3f};
        dot->SetActive(true);
        m_dots.emplace_back(dot);
    }
}

void NoteMulti::OnPress(TouchCover* touch, std::optional<engine::Vector3> touchPos) {
    // The first press clears isClickable, so a second touch on the same tile changes nothing and
    // scores nothing.
    if (!isClickable || !m_gameController) return;
    BrevaniGamePlay* gc = m_gameController.Get();
    gc->OnVibrate();
    isClickable = false;
    // Finished means pressed here; isMoveComplete tracks the end of the hold separately.
    isFinish = true;
    if (touch) gc->CacheTouchForNote(*touch, this);
    const engine::Vector3 p = m_Transform->position();
    if (m_isFirstNote) gc->StartAutoPlayMusic(p);
    // In the listening stage Update has to grow the hold by itself.
    if (gc->CurrentGameStage == GameStage::Listening) isActiveAuto = true;
    if (IsCircleHit()) {
        Show(spriteMask, true);
        Show(noteNormal, true);
        ApplyMask(0.0f);
    } else {
        Show(noteNormal, false);
        Show(noteActived, true);
        if (noteActived) noteActived->size = {TileGeometry::DEFAULT_SIZE_TILE_X, heightInUnit};
    }
    gc->TileFinished();
    if (touchPos) gc->IncreaseScore(touchPos->y);
    if (m_isLastNote) gc->LastNoteCompleted();
    GameplayPorts::Current().Events->PostEvent(BrevaniGamePlay::EVENT_HOLD_NOTE, m_indexColumn);
}

void NoteMulti::OnShowUIWhenPress(engine::Vector3 touchPos) {
    const engine::Vector3 p = m_Transform->position();
    // The held part starts ahead of the finger, by 1 unit in the circle style and 2 otherwise, and
    // is at least 0.5. A finger 3 above the bottom edge gives 4 or 5.
    cacheYHeight = std::max(touchPos.y - p.y + (IsCircleHit() ? 1.0f : 2.0f), 0.5f);
    Show(headObj, true);
    Show(tailObj, true);
    if (headObj) headObj->transform()->localPosition.y = touchPos.y - p.y;
    Show(dotObject, false);
    if (const auto* theme = Theme()) {
        SpawnEffect(theme->EffectCompletedTouch, {p.x, Top(), p.z}, m_Transform);
        if (IsCircleHit()) SpawnEffect(theme->EffectTouchNoteLong, {p.x, p.y + 1.35f, 0.0f});
    }
    SetupActiveHeight();
}

void NoteMulti::IncreaseActiveHeight(float delta) {
    cacheYHeight += delta;
    // The hold completes 0.9 short of the top, so a tile of 10 units is done at 9.1.
    const float mark = heightInUnit - 0.9f;
    if (cacheYHeight < mark) {
        SetupActiveHeight();
        return;
    }
    cacheYHeight = mark;
    // Must come before OnReleaseTouch, because SetupActiveHeight returns at once when the hold is
    // complete.
    SetupActiveHeight();
    OnReleaseTouch();
    GameplayPorts::Current().Events->PostEvent(BrevaniGamePlay::EVENT_EXIT_NOTE_HOLD, m_indexColumn);
}

void NoteMulti::SetupActiveHeight() {
    if (isMoveComplete) return;
    const float h = std::min(cacheYHeight, heightInUnit);
    if (headObj) headObj->transform()->localPosition.y = h;
    if (tailObj) tailObj->size = {BrevaniGamePlay::SIZE_TAIL_X, h};
    if (IsCircleHit()) {
        ApplyMask(h);
        const auto* theme = Theme();
        // m_effectHold doubles as the guard that keeps this per-step method from spawning the
        // effect again. Parenting it to the head makes it follow the held edge.
        if (!m_effectHold && theme && !theme->EffectKeepNoteLong.empty() && m_gameController && headObj) {
            if (TilePool* pool = m_gameController->Pool()) {
                if (auto* effect = pool->Spawn(theme->EffectKeepNoteLong, headObj->transform(), {})) {
                    effect->transform()->localScale = engine::Vector3::one();
                    m_effectHold = effect;
                }
            }
        }
    }
    for (auto& dot : m_dots)
        if (dot && dot->transform()->localPosition.y <= h) dot->SetActive(false);
}

void NoteMulti::ReturnHoldEffect() {
    if (m_effectHold && m_gameController) {
        if (TilePool* pool = m_gameController->Pool()) pool->Despawn(m_effectHold.Get());
    }
    // Cleared even when there is no pool, so that the next hold can spawn its own effect.
    m_effectHold.Reset();
}

void NoteMulti::OnReleaseTouch() {
    // This guard makes the bonus pay once, whichever of the callers gets here first.
    if (isMoveComplete) return;
    isMoveComplete = true;
    if (m_gameController) m_gameController->IncreaseScore(static_cast<int>(m_tileData.score));
    for (auto& dot : m_dots) Show(dot, false);
    if (IsCircleHit()) {
        if (const auto* theme = Theme(); theme && headObj)
            SpawnEffect(theme->EffectCompletedNoteLong, headObj->transform()->position());
        ReturnHoldEffect();
        Show(headObj, false);
        Show(noteNormal, false);
    } else {
        Show(headObj, false);
        Show(tailObj, false);
        if (noteActived && noteLongTapped) noteActived->sprite = noteLongTapped;
    }
}

void NoteMulti::OnKeepTouchEnd() {
    // Reached when the finger landed near the top: 8.5 on a tile of 10 starts the held part at
    // 10.5, or at 9.5 in the circle style, which is not enough. Any earlier lift ends the hold
    // without the bonus.
    if (cacheYHeight >= heightInUnit) {
        OnReleaseTouch();
        return;
    }
    GameplayPorts::Current().Events->PostEvent(BrevaniGamePlay::EVENT_EXIT_NOTE_HOLD, m_indexColumn);
    if (IsCircleHit()) ReturnHoldEffect();
}

void NoteMulti::Update() {
    if (isActiveAuto && !isMoveComplete && m_gameController) IncreaseActiveHeight(m_gameController->cacheDeltaMove.y);
}

void NoteMulti::Reset() {
    // Makes the tile clickable again; the held height and isMoveComplete are cleared later by
    // SetUp.
    NoteSimple::Reset();
    ReturnHoldEffect();
}

void NoteMulti::ChangeThemes(const ThemesInGameDataModel& themes) {
    m_themeApplied = true;
    // The base SetUp compares this address with the current theme to decide whether a reused tile
    // needs dressing again. The base ChangeThemes is not called, so its bookkeeping is repeated
    // here.
    m_appliedTheme = &themes;
    effectHit = themes.EffectNoteNormal;
    if (noteNormal) noteNormal->sprite = themes.NoteLong;
    if (noteActived) {
        noteActived->sprite = themes.NoteLongHold;
        noteActived->enabled = false;
    }
    if (dotObject)
        if (auto* sr = dotObject->GetComponent<engine::SpriteRenderer>()) sr->sprite = themes.Circle;
    if (headObj)
        if (auto* sr = headObj->GetComponent<engine::SpriteRenderer>()) sr->sprite = themes.HeadLong;
    if (tailObj) tailObj->sprite = themes.TailLong;
    if (lineObj) {
        lineObj->sprite = themes.Line;
        lineObj->size = {0.04f, std::max(heightInUnit - 3.4f, 0.0f)};
    }
    for (auto& anim : sprAnimation)
        if (anim) anim->sprite = themes.HoldAnimation;
    for (auto& dot : dotObjPool)
        if (dot)
            if (auto* sr = dot->GetComponent<engine::SpriteRenderer>()) sr->sprite = themes.Dot;
    // Kept because SetUp and OnReleaseTouch swap the pressed sprite later without consulting the
    // theme.
    noteLongHold = themes.NoteLongHold;
    noteLongTapped = themes.NoteLongTapped;
    // The new theme may change effectHit, and with it how the idle sprite is cut, so the mask is
    // applied again at the current held height.
    ApplyMask(isMoveComplete ? 0.0f : cacheYHeight);
}

} // namespace Quofen::Brevani
