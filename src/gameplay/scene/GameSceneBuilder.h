#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <optional>

namespace engine {
class Camera;
class GameObject;
class Scene;
} // namespace engine

namespace Quofen::Brevani {

class AutoPlayer;
class BrevaniGamePlay;
class GameplayScheduler;
class LevelLoader;
class MainGameSceneManager;
class NoteStart;
class SpeedGameController;
class ThemesInGameController;
class TilePool;
class UIMainGameController;

// The objects of a built game scene.
struct GameScene {
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> container;
    engine::Ref<BrevaniGamePlay> play;
    engine::Ref<SpeedGameController> speed;
    engine::Ref<LevelLoader> loader;
    engine::Ref<MainGameSceneManager> manager;
    engine::Ref<UIMainGameController> hud;
    engine::Ref<NoteStart> start;
    engine::Ref<GameplayScheduler> scheduler;
    engine::Ref<TilePool> pool;
    engine::Ref<ThemesInGameController> themes;
    engine::Ref<AutoPlayer> autoPlayer;
};

// Builds the game scene: camera, background, the scrolling tile container
// (whose parent's vertical scale is the speed factor), the start tile, the
// play loop with its speed controller, level loader and scene manager. The
// level is loaded when the scene starts, from the session's chart text.
class GameSceneBuilder {
public:
    struct Options {
        bool autoplay = false;
        std::optional<std::uint32_t> seed; // column draws; from the device when unset
        float speedFactor = 1.0f;
    };

    // The templates of the scene's pool items ("NoteNormal", "NoteLong") and
    // of the default theme's background. Safe to call more than once.
    static void RegisterTemplates();
    static GameScene Build(const Options& options);
    // For the scene build list.
    static void BuildScene(engine::Scene& scene);
    // Options BuildScene uses (the app sets autoplay from its command line).
    static Options& DefaultOptions();

    // Where the container starts: the first tile rests right above the start
    // tile, whose bottom is on the best line.
    static float ContainerStartY(float orthographicSize);
    static constexpr float ORTHOGRAPHIC_SIZE = 9.6f;
};

} // namespace Quofen::Brevani
