/*
 * Assembles the playable scene in code: tile and background templates, the camera, the scaled tile
 * container, the controllers and the start tile. Build creates the objects first and then links
 * their components to one another, returning references to the main ones. BuildScene does the same
 * with the shared DefaultOptions, so those must be set before the scene is built. Tile geometry
 * and the best line come from TileGeometry and TouchJudge, which keeps the layout in step with the
 * judging.
 */
#include "gameplay/scene/GameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/level/LevelLoader.h"
#include "gameplay/level/MainGameSceneManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/GameplayScheduler.h"
#include "gameplay/play/SpeedGameController.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/rules/SeededTileRandom.h"
#include "gameplay/rules/TouchJudge.h"
#include "gameplay/scene/AutoPlayer.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/tiles/LayersMask.h"
#include "gameplay/tiles/NoteMulti.h"
#include "gameplay/tiles/NoteStart.h"
#include "gameplay/tiles/TilePool.h"

namespace Quofen::Brevani {

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

constexpr int TILE_LAYER = LayerIndexOf(LayersMask::TileNote);

SpriteRenderer* AddSprite(GameObject* parent, const char* name, engine::Vector2 size, int order,
                          engine::Color color = engine::Color::white()) {
    // Each sprite gets its own child object, so it can be moved or switched off without touching
    // its siblings.
    GameObject* object = GameObject::Create(name, parent->transform());
    auto* sr = object->AddComponent<SpriteRenderer>();
    sr->drawMode = engine::SpriteDrawMode::Sized;
    sr->size = size;
    sr->sortingOrder = order;
    sr->color = color;
    return sr;
}

// The parts every tile has: a collider on the tile layer and a view with
// the idle and the pressed look.
template <class Tile>
Tile* BuildTile(GameObject* root) {
    root->layer = TILE_LAYER;
    auto* collider = root->AddComponent<engine::BoxCollider2D>();
    collider->size = {TileGeometry::DEFAULT_SIZE_TILE_X, TileGeometry::DEFAULT_SIZE_TILE_Y};
    // A tile's position is its bottom edge, so the box is raised by half a row and covers local
    // heights 0 to 4.8.
    collider->offset = {0.0f, TileGeometry::DEFAULT_SIZE_TILE_Y / 2.0f};
    GameObject* view = GameObject::Create("View", root->transform());
    const engine::Vector2 tileSize{TileGeometry::DEFAULT_SIZE_TILE_X, TileGeometry::DEFAULT_SIZE_TILE_Y};
    SpriteRenderer* normal = AddSprite(view, "Normal", tileSize, 10);
    SpriteRenderer* actived = AddSprite(view, "Actived", tileSize, 11);
    // The pressed look sorts above the idle one (11 over 10) and would cover it if it started
    // enabled.
    actived->enabled = false;
    auto* tile = root->AddComponent<Tile>();
    tile->m_objView = view;
    tile->noteNormal = normal;
    tile->noteActived = actived;
    tile->myCollider = collider;
    return tile;
}

void BuildNoteLong(GameObject* root) {
    // Starts from the common tile parts, then hangs the long tile's extras under the same view,
    // with sorting orders from 12 up so that they draw over both base looks.
    auto* tile = BuildTile<NoteMulti>(root);
    GameObject* view = tile->m_objView.Get();
    SpriteRenderer* mask = AddSprite(view, "Mask", {1.0f, 1.0f}, 12, engine::Color::white().WithAlpha(0.25f));
    mask->gameObject()->SetActive(false);
    tile->spriteMask = mask->gameObject();
    SpriteRenderer* dots = AddSprite(view, "Dots", {0.6f, 0.6f}, 13);
    dots->transform()->localPosition = {0.0f, 2.4f, 0.0f};
    tile->dotObject = dots->gameObject();
    SpriteRenderer* line = AddSprite(view, "Line", {0.04f, 1.4f}, 12);
    line->transform()->localPosition = {0.0f, 2.0f, 0.0f};
    tile->lineObj = line;
    // The trail starts with no height and disabled, so a fresh tile shows none.
    SpriteRenderer* trail = AddSprite(view, "Trail", {BrevaniGamePlay::SIZE_TAIL_X, 0.0f}, 14);
    trail->enabled = false;
    tile->tailObj = trail;
    SpriteRenderer* head = AddSprite(view, "Head", {1.2f, 1.2f}, 15);
    head->gameObject()->SetActive(false);
    tile->headObj = head->gameObject();
    // Both animation sprites are children of the head, so they stay hidden while it is inactive.
    // Their order of 14 puts them behind the head's 15.
    for (int i = 0; i < 2; ++i) {
        SpriteRenderer* anim = AddSprite(head->gameObject(), "HoldAnimation", {1.6f, 1.6f}, 14);
        tile->sprAnimation[static_cast<std::size_t>(i)] = anim;
    }
}

void BuildBackground(GameObject* root) {
    // The orthographic size is half the visible height, so the paper is 19.2 high. Its width is
    // the four columns, 10.8.
    const float h = 2.0f * GameSceneBuilder::ORTHOGRAPHIC_SIZE;
    const float w = TileGeometry::TILE_COLUMN * TileGeometry::OFFSET_POSITION;
    AddSprite(root, "Paper", {w, h}, -20, engine::Color::white());
    // Starts at 1 because only the inner borders get a line: x = -2.7, 0 and 2.7. Order -19 puts
    // them just over the paper.
    for (int c = 1; c < TileGeometry::TILE_COLUMN; ++c) {
        SpriteRenderer* line = AddSprite(root, "ColumnLine", {0.03f, h}, -19, engine::Color::Hex(0xDDDDDD));
        line->transform()->localPosition = {(static_cast<float>(c) - 2.0f) * TileGeometry::OFFSET_POSITION, 0.0f, 0.0f};
    }
}

} // namespace

void GameSceneBuilder::RegisterTemplates() {
    // The checks on the name make repeated calls harmless, since Build runs this each time. A
    // template already registered under one of these names is kept.
    if (!engine::Templates::Has(BrevaniGamePlay::NOTE_NORMAL))
        engine::Templates::Register(BrevaniGamePlay::NOTE_NORMAL, [](GameObject* root) { BuildTile<NoteSimple>(root); });
    if (!engine::Templates::Has(BrevaniGamePlay::NOTE_LONG))
        engine::Templates::Register(BrevaniGamePlay::NOTE_LONG, BuildNoteLong);
    if (!engine::Templates::Has("ThemesInGameCat/BG_Classic"))
        engine::Templates::Register("ThemesInGameCat/BG_Classic", BuildBackground);
}

float GameSceneBuilder::ContainerStartY(float orthographicSize) {
    const float bestLine = TouchJudge::PerfectLine(-orthographicSize);
    const float firstTileBottom = TileGeometry::FIRST_TILE_GAP +
                                  TileGeometry::DEFAULT_SECOND_PER_TILE * TileGeometry::DEFAULT_SIZE_TILE_Y;
    // For a size of 9.6 the best line is at -5.76 and the start tile's top at -0.96. The first
    // tile's bottom lies 15 + 2.4 = 17.4 above the container's origin, so the container starts at
    // -18.36. The sum counts in unscaled units, which matches a speed factor of 1.
    return bestLine + TileGeometry::DEFAULT_SIZE_TILE_Y - firstTileBottom;
}

GameSceneBuilder::Options& GameSceneBuilder::DefaultOptions() {
    // One object for the whole program, handed out by reference: a change made by a caller stays
    // in force for later BuildScene calls.
    static Options options;
    return options;
}

void GameSceneBuilder::BuildScene(engine::Scene&) { Build(DefaultOptions()); }

GameScene GameSceneBuilder::Build(const Options& options) {
    // The templates have to be in place before anything in the scene asks for a tile or background
    // by name.
    RegisterTemplates();
    GameScene s;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->localPosition = {0.0f, 0.0f, -10.0f};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = ORTHOGRAPHIC_SIZE;
    camera->backgroundColor = engine::Color::white();
    s.camera = camera;

    GameObject* background = GameObject::Create("Background");

    GameObject* gameplay = GameObject::Create("Gameplay");
    // Only the vertical axis is scaled. The container and the speed controller are both children
    // of this object and inherit the factor.
    gameplay->transform()->localScale = {1.0f, options.speedFactor, 1.0f};
    GameObject* container = GameObject::Create("TileContainer", gameplay->transform());
    container->transform()->SetPosition({0.0f, ContainerStartY(ORTHOGRAPHIC_SIZE), 0.0f});
    s.container = container;
    GameObject* speedObject = GameObject::Create("SpeedController", gameplay->transform());

    GameObject* controller = GameObject::Create("GameController");
    auto* play = controller->AddComponent<BrevaniGamePlay>();
    // Tests whether a seed is present, not its value, so 0 is a usable seed. Without one the play
    // loop keeps the random source it already has.
    if (options.seed) play->SetRandom(std::make_unique<SeededTileRandom>(*options.seed));
    s.play = play;
    s.pool = controller->AddComponent<TilePool>();
    s.scheduler = controller->AddComponent<GameplayScheduler>();
    s.speed = speedObject->AddComponent<SpeedGameController>();

    GameObject* themesObject = GameObject::Create("ThemesController");
    s.themes = themesObject->AddComponent<ThemesInGameController>();
    s.themes->m_transBG = background->transform();

    GameObject* startObject = GameObject::Create("Start");
    s.start = BuildTile<NoteStart>(startObject);
    // The leftmost column, x = -4.05, with the bottom edge on the best line at -5.76.
    // ContainerStartY relies on this height, so the two must change together.
    startObject->transform()->localPosition = {TileGeometry::ColumnX(0), TouchJudge::PerfectLine(-ORTHOGRAPHIC_SIZE),
                                               0.0f};

    GameObject* hudObject = GameObject::Create("HUD");
    s.hud = hudObject->AddComponent<UIMainGameController>();
    GameObject* loaderObject = GameObject::Create("LevelLoader");
    s.loader = loaderObject->AddComponent<LevelLoader>();
    GameObject* managerObject = GameObject::Create("MainGameSceneManager");
    s.manager = managerObject->AddComponent<MainGameSceneManager>();

    // Linking waits until all these components exist because the references run both ways: the
    // play loop points to the speed controller, HUD, loader and manager, and each of them points
    // back to it. A new controller needs its links added here.
    play->m_sceneController = s.manager;
    play->m_speedController = s.speed;
    play->m_uiController = s.hud;
    play->m_themesCat = s.themes;
    play->m_levelLoader = s.loader;
    play->m_noteStart = s.start;
    play->poolContainer = container;
    play->m_pool = s.pool;
    play->m_mainCamera = camera;
    s.speed->m_gameController = play;
    s.speed->m_uiController = s.hud;
    s.speed->m_scheduler = s.scheduler;
    s.hud->m_gameController = play;
    s.hud->m_scheduler = s.scheduler;
    s.loader->m_gameController = play;
    s.manager->m_gameController = play;
    s.manager->m_uiController = s.hud;
    s.manager->m_levelLoader = s.loader;

    // With autoplay off, the autoPlayer reference in the result stays empty, so callers must check
    // it before use.
    if (options.autoplay) {
        GameObject* autoObject = GameObject::Create("AutoPlayer");
        s.autoPlayer = autoObject->AddComponent<AutoPlayer>();
        s.autoPlayer->m_gameController = play;
    }
    return s;
}

} // namespace Quofen::Brevani
