#pragma once
// The HUD's score digits 0..9 as sprites: each digit set once in the bold
// face with its fill colour and outline baked in, so a digit image draws
// untinted and still matches the labels around it.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
struct Sprite;
}

namespace Quofen::Brevani {

class ScoreDigitSprites {
public:
    // Ten sprites, index = digit, sized in canvas units (one pixel each).
    // Empty when no font can be opened.
    static std::vector<std::shared_ptr<engine::Sprite>> Make(int pixelSize, engine::Color fill, int outlinePx,
                                                             engine::Color outline);
};

}  // namespace Quofen::Brevani
