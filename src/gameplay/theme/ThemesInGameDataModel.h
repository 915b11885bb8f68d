#pragma once

#include "gameplay/tiles/EffectHit.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace Quofen::Brevani {

// The look of the game scene: every tile sprite and effect of one theme.
// Effects are pool item names; an empty name is simply not spawned.
struct ThemesInGameDataModel {
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    int ID = 0;
    float SizeTailX = 2.7f;
    std::string BGTheme; // template path of the background
    SpritePtr NoteStart, NoteStartUnlock, NoteEndless, NoteNormal, NoteNormalTapped, NoteLong, NoteLongHold,
        NoteLongTapped, Circle, HeadLong, TailLong, Line, HoldAnimation, Dot;
    std::string EffectTouchNoteNormal, EffectTouchNoteLong, EffectKeepNoteLong, EffectCompletedNoteLong;
    SpritePtr NoteBig;
    std::string EffectStartGame, EffectCompletedTouch;
    EffectHit EffectNoteNormal = EffectHit::None;

    static constexpr int CLASSIC = 0;
    static constexpr int NIGHT = 1;
    static constexpr int CANDY = 2;
    static constexpr const char* DATA_PATH_PREFIX = "ThemesInGameCat/Style_Zindle_";

    // The built-in looks; their sprites are drawn by code and each call draws
    // them anew. Classic (the default): dark rounded tiles on white, a blue
    // hold trail. Night: neon outlines on a starry navy sky, pressed in the
    // circle style. Candy: violet tiles on pastel pink, pressed in the
    // music-note style.
    static std::shared_ptr<const ThemesInGameDataModel> Classic();
    static std::shared_ptr<const ThemesInGameDataModel> Night();
    static std::shared_ptr<const ThemesInGameDataModel> Candy();
    // A theme's data asset by its path (DATA_PATH_PREFIX + id); null for a
    // path that names none.
    static std::shared_ptr<const ThemesInGameDataModel> Load(const std::string& path);
    // Template path of the background (with its cat band) of theme id.
    static std::string BackgroundPath(int id);
};

} // namespace Quofen::Brevani
