#pragma once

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

    // Safe to call more than once.
    static void RegisterTemplates();
};

} // namespace Quofen::Brevani
