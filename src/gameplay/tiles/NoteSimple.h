#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "gameplay/chart/TileData.h"
#include "gameplay/play/GameStage.h"
#include "gameplay/tiles/EffectHit.h"
#include "gameplay/tiles/INoteTile.h"

#include <optional>

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
} // namespace engine

namespace Quofen::Brevani {

class BrevaniGamePlay;
struct ThemesInGameDataModel;

// A short tile, and the base of the long tile and the start tile. Its
// position is its bottom edge; it is one row high.
class NoteSimple : public engine::Behaviour, public INoteTile {
public:
    static constexpr const char* EFFECT_MUSICNOTES = "Effect_Musicnotes";
    // The music notes rise above a pressed tile: their effect is turned this
    // far about the x axis.
    static constexpr float MUSIC_NOTES_TILT_X = -90.0f;

    virtual void SetUp(BrevaniGamePlay* gameController, const TileData& data, engine::Vector3 spawnPos, int column,
                       float height);
    void OnPress(TouchCover* touch, std::optional<engine::Vector3> touchPos) override;
    virtual bool IsClickable() const { return isClickable; }
    virtual bool GetFinish() const { return isFinish; }
    void OnKeepTouch() override {}
    void OnReleaseTouch() override {}
    void Reset() override;
    virtual void ChangeThemes(const ThemesInGameDataModel& themes);

    void Start() override;

    // World heights of the tile's edges and lines.
    float Bottom() const;
    float Top() const { return Bottom() + heightInUnit; }
    float ResetLine() const { return Top() + 1.0f; }
    float PassLine(GameStage stage) const;

    const TileData& Data() const { return m_tileData; }
    int Column() const { return m_indexColumn; }
    float HeightInUnit() const { return heightInUnit; }
    bool IsFirstNote() const { return m_isFirstNote; }
    bool IsLastNote() const { return m_isLastNote; }
    void SetFirstLast(bool first, bool last) {
        m_isFirstNote = first;
        m_isLastNote = last;
    }
    // Shows or hides the visible part (the end sequences blink it).
    void SetViewVisible(bool visible);

    // Operations no screen of the game calls: the tile data's type, and a
    // played-sound mark that set-up clears.
    TileType GetTypeNote() const { return m_tileData.type; }
    void SetTypeNote(TileType type) { m_tileData.type = type; }
    bool IsPlaySound() const { return m_isPlaySound; }
    void PlaySound() { m_isPlaySound = true; }

    // Scene wiring (set by the tile's template).
    engine::Ref<BrevaniGamePlay> m_gameController;
    engine::Transform* m_Transform = nullptr;
    engine::Ref<engine::GameObject> m_objView;
    engine::Ref<engine::SpriteRenderer> noteNormal;
    engine::Ref<engine::SpriteRenderer> noteActived;
    engine::Ref<engine::BoxCollider2D> myCollider;

protected:
    void Awake() override;
    void SizeCollider();
    engine::GameObject* SpawnEffect(const std::string& item, engine::Vector3 worldPosition,
                                    engine::Transform* parent = nullptr);
    const ThemesInGameDataModel* Theme() const;

    bool isClickable = true;
    bool isFinish = false;
    TileData m_tileData;
    float height = 0.0f;
    int m_indexColumn = 0;
    float heightInUnit = 0.0f;
    EffectHit effectHit = EffectHit::None;
    bool m_isFirstNote = true;
    bool m_isLastNote = false;
    bool m_themeApplied = false;
    const ThemesInGameDataModel* m_appliedTheme = nullptr; // the look last applied, to catch a change
    bool m_isPlaySound = false;

private:
    engine::Routine FadeOutPressed(engine::Ref<engine::SpriteRenderer> sprite);
};

} // namespace Quofen::Brevani
