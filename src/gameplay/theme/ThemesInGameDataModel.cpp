/*
 * Turns a small palette into a complete theme model and finds the built-in models by asset path.
 * Load strips the path prefix and picks Classic, Night or Candy; each of them passes its palette
 * to Make, which draws the sprites, fills in the effect names and derives the background path from
 * the id. The finished model is handed out as const, so several holders can share it without
 * changing it.
 */
#include "gameplay/theme/ThemesInGameDataModel.h"

#include "engine/render/Texture.h"
#include "gameplay/theme/ThemeEffects.h"
#include "gameplay/theme/ThemeSprites.h"

#include <string>

namespace Quofen::Brevani {


namespace {

// Filled by position in the three calls below, so a new or moved field means editing all of them.
// Neighbouring colours share a type, and the compiler will not notice two swapped ones.
struct Palette {
    int id;
    std::uint32_t tile, tileOutline, pressed;
    float pressedAlpha;
    std::uint32_t hold, trail, line;
    float lineAlpha;
    std::uint32_t start;
    bool outlined;
    EffectHit hit;
};

std::shared_ptr<const ThemesInGameDataModel> Make(const Palette& p) {
    using S = ThemeSprites;
    auto t = std::make_shared<ThemesInGameDataModel>();
    t->ID = p.id;
    t->SizeTailX = 2.7f;
    t->BGTheme = ThemesInGameDataModel::BackgroundPath(p.id);
    const auto tile = [&](const char* name) {
        // tileOutline matters just for outlined palettes; the plain branch ignores it.
        return p.outlined ? S::Outlined(54, 96, 6, 3, p.tile, p.tileOutline, name) : S::Rounded(54, 96, 6, p.tile, 1, name);
    };
    t->NoteNormal = tile("NoteNormal");
    t->NoteNormalTapped = S::Rounded(54, 96, 6, p.pressed, p.pressedAlpha, "NoteNormalTapped");
    t->NoteLong = tile("NoteLong");
    t->NoteLongHold = p.outlined ? S::Outlined(54, 96, 6, 3, p.hold, p.tileOutline, "NoteLongHold")
                                 : S::Rounded(54, 96, 6, p.hold, 1, "NoteLongHold");
    t->NoteLongTapped = S::Rounded(54, 96, 6, p.pressed, p.pressedAlpha, "NoteLongTapped");
    t->TailLong = S::Rounded(16, 16, 2, p.trail, 1, "TailLong");
    // A radius of 16 on a 32-pixel square makes a disc, as does 8 on 16 for the dot.
    t->HeadLong = S::Rounded(32, 32, 16, p.trail, 1, "HeadLong");
    t->Circle = S::Rounded(32, 32, 16, 0xFFFFFF, 0.5f, "Circle");
    t->Dot = S::Rounded(16, 16, 8, 0xFFFFFF, 1, "Dot");
    t->Line = S::Rounded(4, 16, 1, p.line, p.lineAlpha, "Line");
    t->HoldAnimation = S::Rounded(16, 16, 2, p.trail, 0.45f, "HoldAnimation");
    t->NoteStart = S::Rounded(54, 96, 6, p.start, 1, "NoteStart");
    t->NoteStartUnlock = S::Rounded(54, 96, 6, 0x8E8FA8, 0.6f, "NoteStartUnlock");
    // These two share NoteNormal's sprite object, so the pivot set on NoteNormal below holds for
    // them too, although the loop does not list them.
    t->NoteEndless = t->NoteNormal;
    t->NoteBig = t->NoteNormal;
    t->EffectNoteNormal = p.hit;
    // Other hit styles leave the four names empty, so no circle effect is spawned for them.
    if (p.hit == EffectHit::CircleHit) {
        t->EffectTouchNoteNormal = ThemeEffects::CIRCLE_TOUCH;
        t->EffectTouchNoteLong = ThemeEffects::CIRCLE_TOUCH_LONG;
        t->EffectKeepNoteLong = ThemeEffects::CIRCLE_KEEP;
        t->EffectCompletedNoteLong = ThemeEffects::CIRCLE_COMPLETED;
    }
    // A tile's position is its bottom edge: its sprites hang upwards from it.
    for (auto* sprite : {&t->NoteNormal, &t->NoteNormalTapped, &t->NoteLong, &t->NoteLongHold, &t->NoteLongTapped,
                         &t->TailLong, &t->Line, &t->NoteStart, &t->NoteStartUnlock})
        (*sprite)->pivotY = 0.0f;
    return std::shared_ptr<const ThemesInGameDataModel>(t);
}

} // namespace

// Each is built per call, not kept in a static: its textures must not
// outlive the renderer they were uploaded to.
std::shared_ptr<const ThemesInGameDataModel> ThemesInGameDataModel::Classic() {
    return Make({CLASSIC, 0x111111, 0x111111, 0xCFCFCF, 1.0f, 0x2A2A2A, 0x3D7BFF, 0xFFFFFF, 0.35f, 0xFF4F8B, false, EffectHit::None});
}

std::shared_ptr<const ThemesInGameDataModel> ThemesInGameDataModel::Night() {
    return Make({NIGHT, 0x0B1026, 0x00E5FF, 0x00E5FF, 0.4f, 0x13204A, 0xFF4FD8, 0x00E5FF, 0.5f, 0x00E5FF, true, EffectHit::CircleHit});
}

std::shared_ptr<const ThemesInGameDataModel> ThemesInGameDataModel::Candy() {
    return Make({CANDY, 0x8A4FFF, 0x8A4FFF, 0xD9C6FF, 1.0f, 0x7440E0, 0xFF7AB6, 0xFFFFFF, 0.5f, 0xFF7AB6, false, EffectHit::MusicNote});
}

// For id 1 this gives ThemesInGameCat/BG_Theme_1. ChangeThemes instantiates it if a template of
// that name is registered.
std::string ThemesInGameDataModel::BackgroundPath(int id) { return "ThemesInGameCat/BG_Theme_" + std::to_string(id); }

std::shared_ptr<const ThemesInGameDataModel> ThemesInGameDataModel::Load(const std::string& path) {
    static const std::string prefix = DATA_PATH_PREFIX;
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    if (path.rfind(prefix, 0) != 0) return nullptr;
    const std::string id = path.substr(prefix.size());
    // The rest is compared as text, not parsed: "1" finds Night, while "01" or an empty rest ends
    // in null. ChangeThemes answers a null with a logged error and the Classic look.
    if (id == "0") return Classic();
    if (id == "1") return Night();
    if (id == "2") return Candy();
    return nullptr;
}

} // namespace Quofen::Brevani
