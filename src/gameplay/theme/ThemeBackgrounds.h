#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

namespace Quofen::Brevani {

// The background templates of the built-in themes: the theme's ground, its
// column lines and its band of four cats.
class ThemeBackgrounds {
public:
    static constexpr const char* ANIMATION_IDLE = "idle";
    static constexpr const char* ANIMATION_ACTION = "action";

    // The colours a built-in theme's ground and cats are drawn in.
    struct Look {
        int id;
        std::uint32_t ground, columnLine;
        float lineAlpha;
        bool stars;
        std::uint32_t catFur[4], catEar, catEye, sparkle;
    };

    // Safe to call more than once.
    static void RegisterTemplates();
    // The look of built-in theme id, or null; pictures of a theme drawn
    // outside the game scene (the shop's previews) take their colours here.
    static const Look* FindLook(int id);
};

} // namespace Quofen::Brevani
