#pragma once

#include "gameplay/tiles/EffectHit.h"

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

    // The default in-game theme: dark rounded tiles on white, a blue hold
    // trail. Its sprites are drawn by code; each call draws them anew.
    static std::shared_ptr<const ThemesInGameDataModel> Classic();
};

} // namespace Quofen::Brevani
