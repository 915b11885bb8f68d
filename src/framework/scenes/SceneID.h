#pragma once
// Build indices of the game's scenes.
#include <cstdint>

namespace Quofen {

class SceneID {
public:
    static constexpr int32_t SplashScreen = 0;
    static constexpr int32_t LoadingScene = 1;
    static constexpr int32_t MenuHome = 2;
    static constexpr int32_t MainGame = 3;
    static constexpr int32_t GameResult = 4;
    static constexpr int32_t EC_GameResult = 4;
    static constexpr int32_t BattleResult = 5;

    static int32_t CurrentMainGameSceneID() { return MainGame; }
    // The battle result while a battle is on, else the song result.
    static int32_t CurrentResultSceneID();
};

}  // namespace Quofen
