#pragma once

#include "gameplay/tiles/NoteSimple.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
struct Sprite;
}

namespace Quofen::Brevani {

// A long tile: pressed, then held while its held part grows with the
// scroll; reaching the top pays the tile's hold bonus once.
class NoteMulti : public NoteSimple {
public:
    void SetUp(BrevaniGamePlay* gameController, const TileData& data, engine::Vector3 spawnPos, int column,
               float height) override;
    void OnPress(TouchCover* touch, std::optional<engine::Vector3> touchPos) override;
    void OnKeepTouch() override {}
    // Completes the hold: the bonus, once.
    void OnReleaseTouch() override;
    void Reset() override;
    void ChangeThemes(const ThemesInGameDataModel& themes) override;

    // Right after a press: the held part starts at the finger.
    void OnShowUIWhenPress(engine::Vector3 touchPos);
    void IncreaseActiveHeight(float delta);
    // The finger was lifted.
    void OnKeepTouchEnd();

    bool IsMoveComplete() const { return isMoveComplete; }
    float HeldHeight() const { return cacheYHeight; }

    void Update() override;

    // Scene wiring (set by the tile's template).
    engine::Ref<engine::GameObject> spriteMask;
    engine::Ref<engine::GameObject> dotObject;
    engine::Ref<engine::GameObject> headObj;
    engine::Ref<engine::SpriteRenderer> tailObj;
    engine::Ref<engine::GameObject> holdAnimation;
    std::array<engine::Ref<engine::SpriteRenderer>, 2> sprAnimation;
    engine::Ref<engine::SpriteRenderer> lineObj;
    engine::Ref<engine::GameObject> dotObj;
    std::vector<engine::Ref<engine::GameObject>> dotObjPool;

private:
    static constexpr float MASK_WIDTH = 2.88f;
    void SetupActiveHeight();
    void ApplyMask(float heldHeight);
    void LayoutDots();
    void ReturnHoldEffect();
    bool IsCircleHit() const { return effectHit == EffectHit::CircleHit; }

    bool isMoveComplete = false;
    float cacheYHeight = 0.0f;
    bool isActiveAuto = false;
    std::shared_ptr<engine::Sprite> noteLongHold;
    std::shared_ptr<engine::Sprite> noteLongTapped;
    engine::Ref<engine::GameObject> m_effectHold;
    std::vector<engine::Ref<engine::GameObject>> m_dots; // shown dots with their local heights in y
};

} // namespace Quofen::Brevani
