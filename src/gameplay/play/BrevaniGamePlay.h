/*
 * Holds the state of one play that several scene components share, and declares the operations
 * that change it. Other components read and write the public fields directly: the speed controller
 * compares the tile and star counts here on a score event, stores new star counts back, and lets
 * its ramps move only in one stage. Tiles call in through their own group of methods, and private
 * steps deal with touches, generation and endings. Finger state lives in two maps with the same
 * key, one for tracked touches and one for held tiles.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "gameplay/chart/TileData.h"
#include "gameplay/play/GameStage.h"
#include "gameplay/play/TouchCover.h"
#include "gameplay/ports/IGameplayEvents.h"
#include "gameplay/rules/ITileRandom.h"
#include "gameplay/rules/TileGenerator.h"
#include "gameplay/rules/TileGeometry.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace Quofen::Brevani {

// Forward declarations are enough because these types appear here only behind pointers, references
// and Ref; code that uses their members must include their headers.
class LevelLoader;
class MainGameSceneManager;
class NoteMulti;
class NoteSimple;
class NoteStart;
class SpeedGameController;
class ThemesInGameController;
class TilePool;
class UIMainGameController;
struct LevelDataModel;
struct ThemesInGameDataModel;

// The play loop of the game scene: owns the tile list, keeps a window of
// live tiles, scrolls them, judges touches, catches missed tiles, recycles
// played ones and runs the stage machine the rest of the scene drives.
class BrevaniGamePlay : public engine::Behaviour {
public:
    // Aliases let callers name the geometry through this class, while TileGeometry stays the one
    // place where the values are set.
    static constexpr int TILE_COLUMN = TileGeometry::TILE_COLUMN;
    static constexpr float OFFSET_POSITION = TileGeometry::OFFSET_POSITION;
    static constexpr float DEFAULT_SIZE_TILE_X = TileGeometry::DEFAULT_SIZE_TILE_X;
    static constexpr float DEFAULT_SIZE_TILE_Y = TileGeometry::DEFAULT_SIZE_TILE_Y;
    static constexpr float DEFAULT_SCALE_NOTE = TileGeometry::DEFAULT_SCALE_NOTE;
    static constexpr float PERFECT_POSITION_TILE = TileGeometry::PERFECT_POSITION_TILE;
    static constexpr float DEFAUL_HEIGHT_TAIL_LONG = 9.6f;
    static constexpr const char* NOTE_NORMAL = "NoteNormal";
    static constexpr const char* NOTE_LONG = "NoteLong";
    static constexpr const char* NOTE_BONUS = "NoteBonus";
    static constexpr const char* NOTE_BIG = "NoteBig";
    static constexpr const char* START = "Start";
    // Unlike the constants above, these statics are writable and shared by every instance, so a
    // change outlives the scene object that made it.
    static inline float SIZE_TAIL_X = 2.7f;
    static inline float SECOND_PER_TILE = TileGeometry::DEFAULT_SECOND_PER_TILE;
    // Passed to the star decision on a score event. SkipStar sets it to the full tile count. Being
    // static, it keeps the last game's value until something writes it.
    static inline int NumTileConsumed = 0;
    static inline bool IsTutorialFirstGame = false;

    // An event name must be the same text for sender and listener; SpeedGameController registers
    // with EVENT_INCREASE_SCORE from here.
    static constexpr const char* EVENT_LOAD_SONG_COMPLETED = "ZD_LoadSongCompleted";
    static constexpr const char* EVENT_PRESS_NOTE = "ZD_IngamePressNote";
    static constexpr const char* EVENT_HOLD_NOTE = "ZD_HoldNote";
    static constexpr const char* EVENT_EXIT_NOTE_HOLD = "ZD_ExitNoteHold";
    static constexpr const char* EVENT_INCREASE_SCORE = "ZD_OnIncreaseScore";
    static constexpr const char* EVENT_GAME_OVER = "ZD_GameOver";
    static constexpr const char* SOUND_ERROR = "event:/SoundFX/error_river";
    static constexpr int MAX_LIVE_TILES = 10;
    static constexpr float RESUME_WITHIN_SECONDS = 0.1f;
    static constexpr float FIRST_USER_START_SECONDS = 15.0f;

    BrevaniGamePlay();
    ~BrevaniGamePlay() override;

    // Scene references.
    engine::Ref<MainGameSceneManager> m_sceneController;
    engine::Ref<SpeedGameController> m_speedController;
    engine::Ref<UIMainGameController> m_uiController;
    engine::Ref<ThemesInGameController> m_themesCat;
    engine::Ref<LevelLoader> m_levelLoader;
    engine::Ref<NoteStart> m_noteStart;
    engine::Ref<engine::GameObject> poolContainer;
    engine::Ref<TilePool> m_pool;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<ThemesInGameController> m_CurrentThemes;

    GameStage CurrentGameStage = GameStage::None;
    // Written by the speed controller when a star is earned or skipped. If it is below 3 when the
    // chart completes, that controller ends the game, except in battles and the tutorial song.
    int CurrentNumStar = 0;
    // Must be filled before SpeedGameController::Reset, which sizes its star records from this
    // vector.
    std::vector<TileData> ListTilesData;
    // Kept apart from ListTilesData.size(): the star decision takes this count while the star
    // records use the vector's size, so changing one does not update the other.
    int CountListTileData = 0;
    engine::Vector2 cacheDeltaMove;
    engine::Vector3 bottomOfScreenPosition;
    float maxRectTouch = 4.8f;
    float startSpeedToOverlap = 10.0f;
    float maxSpeedOverlapRect = 35.0f;

    // How far below a finger a press reaches at the current scroll speed.
    float TouchReach() const;

    // Called by the rest of the scene.
    void PrepareNewGame();
    void StartGame(float startTime);
    // Changes the stage and nothing else; speed and pitch ramps stay frozen until the stage
    // becomes Playing.
    void ContinueGame() { CurrentGameStage = GameStage::Continue; }
    void PauseGame();
    void ProcessEndGame();
    NoteSimple* GetNoteNeedTouch() const;
    engine::Vector3 GetFirstNoteWrong() const;
    float GetCurrentSongPercentChallenge() const;
    float GetSpeedRatio() const;
    const ThemesInGameDataModel& CurrentThemes() const;
    void OnVibrate();

    // Called by the tiles.
    void TileFinished();
    // The argument's type picks the overload: IncreaseScore(5.0f) passes a position and
    // IncreaseScore(5) a score, while the double 5.0 is ambiguous and does not compile.
    void IncreaseScore(float posY);
    void IncreaseScore(int score);
    void StartAutoPlayMusic(engine::Vector3 pos);
    void LastNoteCompleted();
    void CacheTouchForNote(const TouchCover& touch, NoteMulti* tile);
    bool CanTouchNote(const NoteSimple* tile) const;

    // Generation uses this source of column draws (seeded from the device
    // unless a test sets one).
    void SetRandom(std::unique_ptr<ITileRandom> random);
    TilePool* Pool() const;
    // Refers to the live vector itself, so iterators into it can go stale once a tile is added or
    // removed.
    const std::vector<engine::Ref<NoteSimple>>& LiveTiles() const { return m_listNoteActive; }
    const std::map<int, TouchCover>& TouchCovers() const { return dicTouchCover; }
    // A finger found only in dicTouchCover is tracked but not holding; the answer comes from
    // dicTouch alone.
    bool IsHolding(int fingerId) const { return dicTouch.count(fingerId) != 0; }
    int NumTileGenerated() const { return m_generator.NumTileGenerated(); }
    engine::Camera* MainCamera();

    // Operations no screen of the game calls.
    void Initialize() { m_isInitialized = true; }
    // Reports the flag set by Initialize(), which is separate from GameStage::Initialized.
    bool IsInitialized() const { return m_isInitialized; }
    // The level the loader last loaded (null without a loader).
    const LevelDataModel* CurrentLevelData() const;
    void AutoPlayNote() {}
    void CreateEffectIngame(int) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void ResetGame();
    void GenerateNextTile();
    void CreateNewNote(const TilePlacement& placement);
    void ProcessTouches();
    void ProcessTouch(TouchCover& cover);
    void Press(TouchCover& cover);
    void Hold(TouchCover& cover);
    void Release(int fingerId);
    bool CheckGameOver(float worldY);
    void MoveNote();
    bool CheckMissingNote();
    void CheckGenerateNewTile();
    void TrackFirstPlay();
    void ReturnToPool(NoteSimple* tile);
    // Index 0 is a valid result, so test whether the optional holds a value, not whether the index
    // is zero.
    std::optional<std::size_t> FirstClickableIndex() const;
    std::optional<std::size_t> IndexOf(const NoteSimple* tile) const;
    engine::Vector3 SlideTarget(float tileBottomY) const;

    // Arguments are taken by value so that the routine keeps its own copies across waits; a
    // reference to a caller's local would dangle.
    engine::Routine WrongTapEnding(engine::Vector3 worldTouch);
    engine::Routine MissEnding(engine::Ref<NoteSimple> missed);
    engine::Routine SlideContainer(engine::Vector3 target, float seconds);
    engine::Routine Blink(engine::Ref<NoteSimple> tile);
    engine::Routine TutorialSongEnding();

    std::vector<engine::Ref<NoteSimple>> m_listNoteActive;
    std::map<int, TouchCover> dicTouchCover;
    std::map<int, engine::Ref<NoteMulti>> dicTouch;
    // Declared before m_generator, so it is destroyed after it; keep this order if the generator
    // refers to the source.
    std::unique_ptr<ITileRandom> m_random;
    TileGenerator m_generator;
    engine::Vector3 m_targetPos;
    engine::Vector3 m_passTargetPos;
    engine::Ref<NoteSimple> m_notePressWrong;
    float timeBetweenPause = 0.0f;
    bool m_musicPlayingAtPause = false;
    bool m_isFirstTime = false;
    float m_timeCountFirstTime = 0.0f;
    bool m_firstUserStartLogged = false;
    bool m_isInitialized = false;
    std::vector<IGameplayEvents::Token> m_listeners;
    std::vector<engine::Ref<NoteSimple>> m_recycleScratch;
    std::vector<TouchCover> m_touchScratch;
};

} // namespace Quofen::Brevani
