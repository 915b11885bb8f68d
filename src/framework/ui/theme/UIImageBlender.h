#pragma once
// An image that follows the home theme: it cross-fades to a new sprite
// through the image's blend sprite, or fades out and in through
// transparent white when a sprite is missing or there is nothing to blend.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
}

namespace Quofen::Tessiro::UI {

class UIImageBlender : public engine::Behaviour {
public:
    static constexpr const char* MAIN_TEX = "_MainTex";
    static constexpr const char* BLEND_TEXT = "_BlendTex";
    static constexpr const char* BLEND_FACTOR = "_BlendFactor";
    static constexpr float BLEND_DURATION = 0.5f;
    static constexpr engine::Color TransparentWhite{1, 1, 1, 0};

    engine::ui::Image* image = nullptr;
    // Whether the image cross-fades through its blend sprite (the blend
    // material of a phone build).
    bool blendMat = true;
    bool isResizeable = false;

    // Sprites by resource path; empty for none.
    void Init(const std::string& sprite);
    void ChangeSprite(const std::string& newSprite);

    static bool SameColor(engine::Color a, engine::Color b);
};

}  // namespace Quofen::Tessiro::UI
