/*
 * Builds the in-game backgrounds of the built-in themes in code, from one table of colours.
 * RegisterTemplates goes through LOOKS twice: first for the picker icons, then for the background
 * templates, whose builders each keep a copy of their look. BuildBackground lays the ground,
 * optional stars and column lines and hands over to BuildCatBand, which fills a ThemeCatControl
 * with one cat per column. FindLook reads the same table for callers that only need the colours.
 */
#include "gameplay/theme/ThemeBackgrounds.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/rules/TileGeometry.h"
#include "gameplay/theme/ThemeCatControl.h"
#include "gameplay/theme/ThemeSprites.h"
#include "gameplay/theme/ThemesInGameDataModel.h"

#include <cstdint>
#include <string>

namespace Quofen::Brevani {

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

constexpr float HALF_HEIGHT = 9.6f;
constexpr float CAT_SIZE = 1.35f;
// This is -9.55, just above the lower edge. BuildCatBand puts the cat sprite's pivot at its
// bottom, so the feet stand here.
constexpr float CAT_Y = -HALF_HEIGHT + 0.05f;

using Look = ThemeBackgrounds::Look;

SpriteRenderer* Sprite(GameObject* parent, const char* name, engine::Vector2 size, int order, engine::Color color,
                       std::shared_ptr<engine::Sprite> sprite = nullptr) {
    GameObject* object = GameObject::Create(name, parent->transform());
    auto* sr = object->AddComponent<SpriteRenderer>();
    sr->drawMode = engine::SpriteDrawMode::Sized;
    sr->size = size;
    sr->sortingOrder = order;
    sr->color = color;
    sr->sprite = std::move(sprite);
    return sr;
}

// Idle: a gentle bob. Action: a jump with a squash on take-off and landing.
// Durations are exact binary fractions: the animation state's loop walk
// needs whole-loop boundaries that divide exactly.
std::shared_ptr<engine::anim::SkeletonData> CatAnimations() {
    using engine::anim::TimelineProperty;
    // The first and last keys of each timeline are equal, so a loop has no jump. In the action the
    // body is wide while it is flat, X 1.15 against Y 0.82 at 0.05 s, and narrow while it is
    // stretched, X 0.94 against Y 1.1 at the top of the jump at 0.15 s.
    auto data = std::make_shared<engine::anim::SkeletonData>();
    auto& idle = data->AddAnimation(ThemeBackgrounds::ANIMATION_IDLE, 1.0f);
    idle.timelines.push_back({"Body", TimelineProperty::Y, {{0.0f, 0.0f}, {0.5f, 0.08f}, {1.0f, 0.0f}}});
    auto& action = data->AddAnimation(ThemeBackgrounds::ANIMATION_ACTION, 0.375f);
    action.timelines.push_back({"Body", TimelineProperty::Y, {{0.0f, 0.0f}, {0.15f, 0.55f}, {0.375f, 0.0f}}});
    action.timelines.push_back(
        {"Body", TimelineProperty::ScaleY, {{0.0f, 1.0f}, {0.05f, 0.82f}, {0.15f, 1.1f}, {0.3f, 0.86f}, {0.375f, 1.0f}}});
    action.timelines.push_back(
        {"Body", TimelineProperty::ScaleX, {{0.0f, 1.0f}, {0.05f, 1.15f}, {0.15f, 0.94f}, {0.3f, 1.12f}, {0.375f, 1.0f}}});
    return data;
}

void BuildCatBand(GameObject* root, const Look& look) {
    GameObject* band = GameObject::Create("CatBand", root->transform());
    auto* control = band->AddComponent<ThemeCatControl>();
    control->m_animationCat = band;
    const auto animations = CatAnimations();
    // The look's catFur has four entries, so TILE_COLUMN must not be greater than four.
    for (int c = 0; c < TileGeometry::TILE_COLUMN; ++c) {
        GameObject* cat = GameObject::Create("Cat", band->transform());
        cat->transform()->localPosition = {TileGeometry::ColumnX(c), CAT_Y, 0.0f};
        auto sprite = ThemeSprites::Cat(look.catFur[c], look.catEar, look.catEye, "Cat");
        sprite->pivotY = 0.0f;
        Sprite(cat, "Body", {CAT_SIZE, CAT_SIZE}, -15, engine::Color::white(), sprite);
        SpriteRenderer* vfx = Sprite(cat, "VFX", {0.5f, 0.5f}, -14, engine::Color::Hex(look.sparkle),
                                     ThemeSprites::Rounded(24, 24, 12, 0xFFFFFF, 1, "Sparkle"));
        vfx->transform()->localPosition = {0.62f, CAT_SIZE * 0.8f, 0.0f};
        // Hidden until ThemeCatControl::SetAction switches it on together with the action
        // animation.
        vfx->gameObject()->SetActive(false);
        auto* skeleton = cat->AddComponent<engine::anim::SkeletonAnimation>();
        skeleton->skeletonData = animations;
        skeleton->Initialize();
        skeleton->state().SetAnimation(0, ThemeBackgrounds::ANIMATION_IDLE, true);
        // The four lists grow together, so column c finds its cat, its two animation names and its
        // sparkle at index c.
        control->m_listAnimationCat.emplace_back(skeleton);
        control->m_listAnimationIdle.emplace_back(ThemeBackgrounds::ANIMATION_IDLE);
        control->m_listAnimationAction.emplace_back(ThemeBackgrounds::ANIMATION_ACTION);
        control->m_objVFX.emplace_back(vfx->gameObject());
    }
}

void BuildBackground(GameObject* root, const Look& look) {
    const float h = 2.0f * HALF_HEIGHT;
    const float w = TileGeometry::TILE_COLUMN * TileGeometry::OFFSET_POSITION;
    // Sorting orders run from back to front: ground -20, stars -19, lines -18, cats -15, sparkles
    // -14.
    Sprite(root, "Ground", {w, h}, -20, engine::Color::Hex(look.ground));
    if (look.stars)
        Sprite(root, "Stars", {w, h}, -19, engine::Color::white(), ThemeSprites::StarField(216, 384, 140, 7, "Stars"));
    // Lines go only between columns, so starting at 1 leaves out the outer edges. With four
    // columns the offsets are -1, 0 and 1 column widths; the 2.0 is half of four and must follow
    // the column count.
    for (int c = 1; c < TileGeometry::TILE_COLUMN; ++c) {
        SpriteRenderer* line =
            Sprite(root, "ColumnLine", {0.03f, h}, -18, engine::Color::Hex(look.columnLine, look.lineAlpha));
        line->transform()->localPosition = {(static_cast<float>(c) - 2.0f) * TileGeometry::OFFSET_POSITION, 0.0f, 0.0f};
    }
    BuildCatBand(root, look);
}

// The values follow the field order of Look: id, ground, column line, line alpha, stars, four
// furs, ear, eye, sparkle. Ids must be unique, as FindLook returns the first match.
const Look LOOKS[] = {
    {ThemesInGameDataModel::CLASSIC, 0xFFFFFF, 0xDDDDDD, 1.0f, false,
     {0xF2A65A, 0x9A9A9A, 0x3B3B3B, 0xE8D6C0}, 0xFFB3C7, 0x22223B, 0xFFC83D},
    {ThemesInGameDataModel::NIGHT, 0x0B1026, 0x00E5FF, 0.18f, true,
     {0x3A3F6B, 0x5B4B8A, 0x2C3E64, 0x6B6D8A}, 0xFF4FD8, 0x00E5FF, 0x00E5FF},
    {ThemesInGameDataModel::CANDY, 0xFFE3F1, 0xF5BFD9, 1.0f, false,
     {0xFFFFFF, 0xFFD1E6, 0xD9C6FF, 0xFFC83D}, 0xFF7AB6, 0x5B3A8E, 0xFF7AB6},
};

} // namespace

const ThemeBackgrounds::Look* ThemeBackgrounds::FindLook(int id) {
    for (const Look& look : LOOKS)
        if (look.id == id) return &look;
    return nullptr;
}

void ThemeBackgrounds::RegisterTemplates() {
    // Picker icons: the theme's tile on its ground; locked ones greyed.
    static const std::uint32_t TILES[] = {0x111111, 0x00E5FF, 0x8A4FFF};
    for (const Look& look : LOOKS) {
        const std::string id = std::to_string(look.id);
        // TILES is indexed by theme id, not by the position in LOOKS, so each id in the table must
        // be 0 to 2.
        const std::uint32_t ground = look.ground, tile = TILES[look.id];
        engine::Resources::RegisterSprite("Textures/ThemesInGame/icon_" + id, [ground, tile] {
            return ThemeSprites::Outlined(100, 100, 20, 30, tile, ground == 0xFFFFFF ? 0xEEEEEE : ground, "ThemeIcon");
        });
        engine::Resources::RegisterSprite("Textures/ThemesInGame/icon_locked_" + id, [tile] {
            return ThemeSprites::Outlined(100, 100, 20, 30, tile, 0x8E8FA8, "ThemeIconLocked");
        });
    }
    for (const Look& look : LOOKS) {
        const std::string path = ThemesInGameDataModel::BackgroundPath(look.id);
        // A template already registered under this path is kept, while the icons above are
        // registered again on each call.
        if (!engine::Templates::Has(path))
            engine::Templates::Register(path, [look](GameObject* root) { BuildBackground(root, look); });
    }
}

} // namespace Quofen::Brevani
