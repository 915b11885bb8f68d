#pragma once

#include <array>
#include <cstdint>

namespace Quofen {

// Product constants and the canvas-size helpers built on the screen size.
class GameConfig {
public:
    static constexpr int32_t LEADERBOARD_LEVEL_REQUIRED = 5;
    static constexpr int32_t BATTLE_ONLINE_REQUIRED = 5;
    static constexpr int32_t XMAS_GACHA_PRICE = 4;
    static constexpr int32_t XMAS_EVENT_DURATION = 30;
    static constexpr float UI_SONG_SIZE = 280.0f;
    static constexpr float TIME_USER_START = 15.0f;
    static constexpr float TIME_BETWWEN_SONG = 2.0f;

    // The home pages in bar order, as `HomeTab` values (Shop, LeaderBoard,
    // Home, PK, Search).
    static constexpr std::array<int32_t, 5> OnlineTabs{0, 1, 2, 4, 3};

    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    // Screen size in pixels; the engine's screen by default.
    static float DeviceRatio(float width, float height);
    static bool IsTablet(float width, float height);
    static float CanvasWidth(float width, float height);
    static float CanvasHeight(float width, float height);
};

} // namespace Quofen
