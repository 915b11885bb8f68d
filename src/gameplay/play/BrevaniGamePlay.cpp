/*
 * Runs the board of falling tiles. The load-completed event resets the state and spawns the first
 * tiles; after that each Update handles touches, scrolls the container, checks for a missed tile
 * and swaps finished tiles for new ones, in that order. m_listNoteActive keeps live tiles in spawn
 * order, and its first clickable entry decides what may be pressed and where music resumes.
 * CurrentGameStage gates these steps. A wrong tap or a miss starts a routine that stops play,
 * shows the mistake and then posts the game-over event.
 */
#include "gameplay/play/BrevaniGamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/level/LevelLoader.h"
#include "gameplay/level/MainGameSceneManager.h"
#include "gameplay/play/SpeedGameController.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/rules/SeededTileRandom.h"
#include "gameplay/rules/TouchJudge.h"
#include "gameplay/theme/ThemesInGameController.h"
#include "gameplay/tiles/LayersMask.h"
#include "gameplay/tiles/NoteMulti.h"
#include "gameplay/tiles/NoteStart.h"
#include "gameplay/tiles/TilePool.h"

#include <algorithm>

namespace Quofen::Brevani {

namespace {
bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
IGameplaySound& Sound() { return *GameplayPorts::Current().Sound; }
IGameSession& Session() { return *GameplayPorts::Current().Session; }
IGameplayEvents& Events() { return *GameplayPorts::Current().Events; }
const engine::Color WRONG_TAP_COLOR = engine::Color::Hex(0xFF3B3B);
} // namespace

// The generator is built from *m_random, so m_random has to be declared before it in the class;
// members are initialised in declaration order, not in the order written here.
BrevaniGamePlay::BrevaniGamePlay()
    : m_random(std::make_unique<SeededTileRandom>(SeededTileRandom::FromDevice())), m_generator(*m_random) {}

BrevaniGamePlay::~BrevaniGamePlay() = default;

void BrevaniGamePlay::SetRandom(std::unique_ptr<ITileRandom> random) {
    // A null source is ignored and the current one stays.
    if (!random) return;
    m_random = std::move(random);
    // The old generator was built on the source that the move has just destroyed, so it is
    // replaced at once. The new one knows nothing of the old one's progress; swap sources before a
    // game is prepared, not during one.
    m_generator = TileGenerator(*m_random);
}

TilePool* BrevaniGamePlay::Pool() const { return m_pool.Get(); }

engine::Camera* BrevaniGamePlay::MainCamera() {
    if (!m_mainCamera) m_mainCamera = engine::Camera::main();
    return m_mainCamera.Get();
}

const ThemesInGameDataModel& BrevaniGamePlay::CurrentThemes() const {
    // Before Start sets m_CurrentThemes, the scene's own theme object answers. The static empty
    // model gives callers a valid reference when neither exists.
    if (m_CurrentThemes) return m_CurrentThemes->CurrentThemes();
    static const ThemesInGameDataModel none;
    return m_themesCat ? m_themesCat->CurrentThemes() : none;
}

// Until a pause is recorded, the time since the last one reads as at least 1000 seconds rather
// than as a recent pause.
void BrevaniGamePlay::Awake() { timeBetweenPause = -1000.0f; }

void BrevaniGamePlay::OnEnable() {
    // LevelLoader stores ListTilesData before it posts this event, so PrepareNewGame finds the new
    // list.
    m_listeners.push_back(Events().RegisterListener(EVENT_LOAD_SONG_COMPLETED, [this](auto) { PrepareNewGame(); }));
}

void BrevaniGamePlay::OnDisable() {
    for (auto token : m_listeners) Events().RemoveListener(token);
    m_listeners.clear();
}

void BrevaniGamePlay::Start() {
    m_isFirstTime = Session().IsFirstTime();
    if (m_isFirstTime) Session().LogEvent("first_game_start");
    if (m_themesCat) {
        m_themesCat->gameObject()->SetActive(true);
        m_CurrentThemes = m_themesCat;
        m_themesCat->Initialize();
    }
    Sound().UpdateMusicLatency();
    if (m_noteStart) {
        // A battle has no start tile to press, so it is hidden rather than set up.
        if (Session().IsBattleOnline())
            m_noteStart->gameObject()->SetActive(false);
        else
            m_noteStart->SetupGameController(this);
    }
    // Takes the camera as centred on y = 0: an orthographic size of 5 puts the bottom edge at -5.
    // PrepareNewGame computes it again, because tiles are placed and judged against it.
    if (engine::Camera* camera = MainCamera()) bottomOfScreenPosition = {0.0f, -camera->orthographicSize, 10.0f};
}

// ---------------------------------------------------------------- game set-up

void BrevaniGamePlay::ResetGame() {
    CurrentGameStage = GameStage::Initialized;
    // ReturnToPool edits the touch map but not this list, which makes it fine to call inside the
    // loop; the list is cleared afterwards.
    for (auto& tile : m_listNoteActive)
        if (tile) ReturnToPool(tile.Get());
    m_listNoteActive.clear();
    dicTouchCover.clear();
    dicTouch.clear();
    NumTileConsumed = 0;
    m_generator.Reset();
    CurrentNumStar = 0;
    Session().SetSong_CurrentStar(0);
    Session().SetSong_CurrentScore(0);
    // The container stays where the last game left it. Both scroll targets are moved to it
    // instead, or the first MoveNote would pull the board towards an old target.
    if (poolContainer) m_targetPos = m_passTargetPos = poolContainer->transform()->position();
    cacheDeltaMove = {};
    if (m_speedController) m_speedController->Reset();
}

void BrevaniGamePlay::PrepareNewGame() {
    if (engine::Camera* camera = MainCamera()) bottomOfScreenPosition = {0.0f, -camera->orthographicSize, 10.0f};
    // The reset comes first: it rewinds the generator and returns old tiles to the pool, so the
    // spawns below start from the head of the list.
    ResetGame();
    CountListTileData = static_cast<int>(ListTilesData.size());
    // Later tiles come one for one from CheckGenerateNewTile, so this loop sets how many are live
    // at a time. A short song simply yields fewer.
    for (int i = 0; i < MAX_LIVE_TILES; ++i) GenerateNextTile();
}

void BrevaniGamePlay::GenerateNextTile() {
    // The speed ratio is read at each spawn, so a later speed change affects new placements and
    // not tiles already on the board.
    TileGenerator::Context context{SECOND_PER_TILE, GetSpeedRatio(), Session().IsBattleOnline()};
    if (auto placement = m_generator.Next(ListTilesData, context)) CreateNewNote(*placement);
}

void BrevaniGamePlay::CreateNewNote(const TilePlacement& placement) {
    const TileData& item = ListTilesData[placement.index];
    // Only normal and long tiles have a template here; for other types no object is made and the
    // method returns.
    const char* item_name = item.type == TileType::Normal     ? NOTE_NORMAL
                            : item.type == TileType::LongNote ? NOTE_LONG
                                                              : nullptr;
    if (!item_name || !m_pool || !poolContainer) return;
    engine::GameObject* object = m_pool->Spawn(item_name, poolContainer->transform(), {});
    if (!object) return;
    // A pooled object may still carry the scale of its last use.
    object->transform()->localScale = engine::Vector3::one();
    auto* tile = object->GetComponent<NoteSimple>();
    if (!tile) return;
    tile->SetUp(this, item, {0.0f, placement.spawnY, 0.0f}, placement.column, item.duration);
    // The pool may hand back an object that is still listed. Dropping the old entry keeps a tile
    // listed once, at its new place at the back, which the order-based searches depend on.
    std::erase_if(m_listNoteActive, [&](const auto& t) { return t == tile; });
    m_listNoteActive.emplace_back(tile);
    tile->SetFirstLast(placement.isFirst, placement.isLast);
}

void BrevaniGamePlay::ReturnToPool(NoteSimple* tile) {
    // Finger holds on this tile, and entries whose tile is gone, are removed before the reset;
    // otherwise a finger still down would go on stretching the object after it is reused.
    for (auto it = dicTouch.begin(); it != dicTouch.end();) {
        if (it->second == static_cast<NoteMulti*>(nullptr) || it->second.Get() == tile)
            it = dicTouch.erase(it);
        else
            ++it;
    }
    tile->Reset();
    if (m_pool)
        m_pool->Despawn(tile->gameObject());
    else
        tile->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- stages

void BrevaniGamePlay::StartGame(float startTime) {
    if (CurrentGameStage == GameStage::Continue) {
        // -1 is a marker for "no time given" and is passed as that exact literal, so comparing
        // floats with == works. The music then resumes at the first clickable tile; if there is
        // none, it is not resumed. Outside Continue, startTime is ignored.
        if (startTime == -1.0f) {
            if (auto first = FirstClickableIndex()) Sound().ResumeSong(m_listNoteActive[*first]->Data().startTime);
        } else {
            Sound().ResumeSong(startTime);
        }
    }
    if (m_noteStart) m_noteStart->gameObject()->SetActive(false);
    // Listening survives a start, because scoring and miss handling treat it differently from
    // Playing.
    if (CurrentGameStage != GameStage::Listening) CurrentGameStage = GameStage::Playing;
    if (m_CurrentThemes) m_CurrentThemes->gameObject()->SetActive(false);
    // Clears any distance between the container and its scroll target, so the board moves on
    // without a jump.
    if (poolContainer) m_targetPos = m_passTargetPos = poolContainer->transform()->position();
}

void BrevaniGamePlay::PauseGame() {
    // Set before the call below, which would otherwise see Playing and switch to Continue, letting
    // a quick return restart the game.
    CurrentGameStage = GameStage::GameOver;
    OnApplicationPause(true);
}

void BrevaniGamePlay::ProcessEndGame() {
    // The stage changes before the event, since a listener may continue the game in response and
    // its new stage must not be overwritten.
    CurrentGameStage = GameStage::GameOver;
    Events().PostEvent(EVENT_GAME_OVER, std::nullopt);
}

void BrevaniGamePlay::OnApplicationPause(bool paused) {
    if (paused) {
        // Must be read before the song is paused below, or it would report silence on return.
        m_musicPlayingAtPause = Sound().IsPlaying();
        if (CurrentGameStage == GameStage::Playing) {
            CurrentGameStage = GameStage::Continue;
            timeBetweenPause = engine::Time::realtimeSinceStartup();
        }
        Sound().SetPauseSong(true);
        return;
    }
    // Real time is used, as it keeps its meaning while the game stands still. After a longer
    // absence the stage stays Continue and the next press resumes through StartGame.
    if (CurrentGameStage == GameStage::Continue &&
        engine::Time::realtimeSinceStartup() - timeBetweenPause < RESUME_WITHIN_SECONDS) {
        CurrentGameStage = GameStage::Playing;
        // Picks the music up where the pause left it; music that had not
        // started yet (no tile pressed) stays paused.
        if (m_musicPlayingAtPause) Sound().SetPauseSong(false);
    }
}

// ---------------------------------------------------------------- queries

std::optional<std::size_t> BrevaniGamePlay::FirstClickableIndex() const {
    // The first match is the next tile to play because the list is in spawn order. Refs to
    // destroyed tiles are skipped.
    for (std::size_t i = 0; i < m_listNoteActive.size(); ++i)
        if (const NoteSimple* t = m_listNoteActive[i].Get(); t && t->IsClickable()) return i;
    return std::nullopt;
}

std::optional<std::size_t> BrevaniGamePlay::IndexOf(const NoteSimple* tile) const {
    for (std::size_t i = 0; i < m_listNoteActive.size(); ++i)
        if (m_listNoteActive[i].Get() == tile) return i;
    return std::nullopt;
}

bool BrevaniGamePlay::CanTouchNote(const NoteSimple* tile) const {
    const auto index = IndexOf(tile);
    if (!index) return false;
    const auto first = FirstClickableIndex();
    // The judge compares list positions, not times, and is told whether the first clickable tile
    // belongs to a dual so that it can treat that case apart.
    const bool firstIsDual = first && m_listNoteActive[*first]->Data().subType == TileType::Dual;
    return TouchJudge::CanTouch(first, firstIsDual, m_listNoteActive.size(), *index);
}

NoteSimple* BrevaniGamePlay::GetNoteNeedTouch() const {
    for (const auto& t : m_listNoteActive)
        if (t && !t->GetFinish()) return t.Get();
    // With all tiles finished this returns the front one, so a caller that needs an unplayed tile
    // must test GetFinish itself, as WrongTapEnding does.
    return m_listNoteActive.empty() ? nullptr : m_listNoteActive.front().Get();
}

engine::Vector3 BrevaniGamePlay::GetFirstNoteWrong() const {
    for (const auto& t : m_listNoteActive)
        if (t && !t->GetFinish()) return t->transform()->position();
    return {};
}

float BrevaniGamePlay::GetCurrentSongPercentChallenge() const {
    if (CountListTileData <= 0) return 0.0f;
    // 45 of 180 tiles give 0.25. The cap holds the result at 1 if the count passes the list size.
    return std::min(static_cast<float>(NumTileConsumed) / static_cast<float>(CountListTileData), 1.0f);
}

float BrevaniGamePlay::TouchReach() const {
    return TouchJudge::CastReach(SpeedGameController::CurrentRunSpeed, maxRectTouch, startSpeedToOverlap,
                                 maxSpeedOverlapRect);
}

const LevelDataModel* BrevaniGamePlay::CurrentLevelData() const {
    return m_levelLoader ? &m_levelLoader->LevelData : nullptr;
}

float BrevaniGamePlay::GetSpeedRatio() const { return m_speedController ? m_speedController->GetSpeedRatio() : 1.0f; }

// ---------------------------------------------------------------- tile side

void BrevaniGamePlay::OnVibrate() {
    if (CurrentGameStage != GameStage::Listening) Session().OnTriggerVibration();
}

void BrevaniGamePlay::TileFinished() {
    ++NumTileConsumed;
    // One finished tile ends the first-game tutorial, so a later game over follows the normal
    // route. The tutorial song keeps the flag until the scene manager's EndGame clears it.
    if (IsTutorialFirstGame && !Session().IsPlayingTutorialSong()) IsTutorialFirstGame = false;
}

void BrevaniGamePlay::IncreaseScore(float posY) {
    if (CurrentGameStage == GameStage::Listening) return;
    // The float overload takes a height and turns it into points by its place relative to the
    // screen bottom; the int overload below adds its argument as it is. The argument's type
    // therefore decides the meaning of a call.
    const int quality = TouchJudge::Quality(posY, bottomOfScreenPosition.y);
    Session().SetSong_CurrentScore(Session().Song_CurrentScore() + quality);
    Events().PostEvent(EVENT_INCREASE_SCORE, quality);
}

void BrevaniGamePlay::IncreaseScore(int score) {
    if (score < 0 || CurrentGameStage == GameStage::Listening) return;
    Session().SetSong_CurrentScore(Session().Song_CurrentScore() + score);
    Events().PostEvent(EVENT_INCREASE_SCORE, std::nullopt);
}

void BrevaniGamePlay::StartAutoPlayMusic(engine::Vector3) {
    // From the moment the song starts, the back key no longer uses the action that leaves for
    // home.
    Session().ClearButtonBackAction();
    Sound().PlaySong(ListTilesData.empty() ? 0.0f : ListTilesData.front().startTime);
}

void BrevaniGamePlay::LastNoteCompleted() {
    if (m_speedController) m_speedController->LastNoteCompleted();
    if (Session().IsPlayingTutorialSong()) StartRoutine(TutorialSongEnding());
}

engine::Routine BrevaniGamePlay::TutorialSongEnding() {
    co_await engine::WaitForSeconds(3.0);
    // Completion is recorded first because EndGame leaves the scene.
    Session().CompleteTutorialSong();
    if (m_sceneController) m_sceneController->EndGame();
}

// Update finds the held tile through this entry on later frames. A finger holds one tile at a
// time; a new entry replaces the old.
void BrevaniGamePlay::CacheTouchForNote(const TouchCover& touch, NoteMulti* tile) { dicTouch[touch.fingerId] = tile; }

// ---------------------------------------------------------------- frame

void BrevaniGamePlay::Update() {
    const bool scrolling = CurrentGameStage == GameStage::Playing || CurrentGameStage == GameStage::Listening;
    // Held tiles grow by this frame's scroll, which is nothing while the
    // board stands still.
    if (!scrolling) cacheDeltaMove = {};
    // Touches come before MoveNote, so held tiles grow by the previous frame's scroll. The stage
    // is read again below because a touch can start, resume or end the game.
    ProcessTouches();
    if (CurrentGameStage != GameStage::Playing && CurrentGameStage != GameStage::Listening) return;
    MoveNote();
    // A miss has just started its ending, so nothing is recycled or spawned under the animation.
    if (CheckMissingNote()) return;
    CheckGenerateNewTile();
    TrackFirstPlay();
}

void BrevaniGamePlay::ProcessTouches() {
    const auto& touches = engine::Input::touches();
    // Copied first: handling a touch may end the game and change the maps.
    m_touchScratch.clear();
    for (const engine::Touch& touch : touches) {
        auto it = dicTouchCover.find(touch.fingerId);
        // The record is kept from press to release, so each finger has one lasting entry that
        // tiles can be given a pointer to.
        if (it == dicTouchCover.end()) it = dicTouchCover.emplace(touch.fingerId, TouchCover(touch.fingerId)).first;
        it->second.position = {touch.position.x, touch.position.y, 0.0f};
        it->second.phase = touch.phase;
        m_touchScratch.push_back(it->second);
    }
    for (TouchCover& cover : m_touchScratch) ProcessTouch(cover);
    // Keeps a record for finger 0 when nothing touches the screen; the automatic press in
    // CheckMissingNote passes it to the tile.
    if (touches.empty() && dicTouchCover.find(0) == dicTouchCover.end()) dicTouchCover.emplace(0, TouchCover(0));
}

void BrevaniGamePlay::ProcessTouch(TouchCover& cover) {
    switch (cover.phase) {
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
        Hold(cover);
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        Release(cover.fingerId);
        break;
    case engine::TouchPhase::Began:
        Press(cover);
        break;
    }
}

void BrevaniGamePlay::Press(TouchCover& cover) {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    const engine::Vector3 w = camera->ScreenToWorldPoint(cover.position);
    // The cast runs downwards from the finger over a reach that depends on the scroll speed, so a
    // tap slightly above a moving tile can still hit it.
    const engine::RaycastHit2D hit = engine::Physics2D::Linecast(
        {w.x, w.y}, {w.x + TouchJudge::CAST_X_NUDGE, w.y - TouchReach()}, LayersMask::TileNote);
    // The press carries the finger's own record so a long tile can pair with it.
    TouchCover* record = &dicTouchCover.try_emplace(cover.fingerId, cover).first->second;
    const engine::Vector3 touchPos{w.x, w.y, 0.0f};

    if (!hit) {
        // A tap on empty space ends the game only at the height of the next tile to play;
        // elsewhere it is ignored. While paused in Continue, the same tap resumes play.
        if (CurrentGameStage == GameStage::Playing && CheckGameOver(w.y)) {
            Sound().SetPauseSong(true);
            StartRoutine(WrongTapEnding(touchPos));
        }
        if (CurrentGameStage == GameStage::Continue) StartGame(-1.0f);
        return;
    }

    engine::GameObject* object = hit.collider->gameObject();
    const std::string& name = object->name;
    if (CurrentGameStage == GameStage::Continue) {
        float resumeAt = -1.0f;
        if (!Contains(name, NOTE_BIG)) {
            // A tile that may not be played yet resumes at the next tile to
            // play, or the music would skip ahead of the board.
            const NoteSimple* tile = object->GetComponent<NoteSimple>();
            if (tile && !dynamic_cast<const NoteStart*>(tile) && CanTouchNote(tile)) resumeAt = tile->Data().startTime;
        }
        StartGame(resumeAt);
    }
    // The stage is tested afresh rather than with else: a press that has just resumed the game
    // also plays the tile it hit.
    if (CurrentGameStage == GameStage::Playing) {
        // Objects are told apart by a name fragment, so the template names must keep these parts
        // and stay distinct from one another.
        if (Contains(name, NOTE_NORMAL)) {
            auto* tile = object->GetComponent<NoteSimple>();
            if (tile && CanTouchNote(tile)) tile->OnPress(record, touchPos);
        } else if (Contains(name, NOTE_LONG)) {
            auto* tile = object->GetComponent<NoteMulti>();
            if (tile && CanTouchNote(tile)) {
                // The press effect shows only if this press took the tile out of its clickable
                // state; a repeated or refused press shows nothing.
                const bool wasClickable = tile->IsClickable();
                tile->OnPress(record, touchPos);
                if (wasClickable && !tile->IsClickable()) tile->OnShowUIWhenPress(touchPos);
            }
        }
    } else if (Contains(name, START)) {
        if (auto* start = object->GetComponent<NoteStart>()) start->OnPress(record, std::nullopt);
    }
}

void BrevaniGamePlay::Hold(TouchCover& cover) {
    auto it = dicTouch.find(cover.fingerId);
    // Fingers without an entry are not holding a long tile, so their movement means nothing here.
    if (it == dicTouch.end()) return;
    NoteMulti* tile = it->second.Get();
    if (!tile) {
        dicTouch.erase(it);
        return;
    }
    if (tile->IsMoveComplete()) {
        // Nothing left to hold: the bonus has been paid.
        Release(cover.fingerId);
        return;
    }
    tile->OnKeepTouch();
    tile->IncreaseActiveHeight(cacheDeltaMove.y);
}

void BrevaniGamePlay::Release(int fingerId) {
    if (auto it = dicTouch.find(fingerId); it != dicTouch.end()) {
        engine::Ref<NoteMulti> tile = it->second;
        // The entry goes before the tile is told, and a ref is copied out first, so the callback
        // may change the map without touching a dead iterator.
        dicTouch.erase(it);
        if (tile) tile->OnKeepTouchEnd();
    }
    // Ends the life of the record whose address Press gave to the tile; it must not be used past
    // this point.
    dicTouchCover.erase(fingerId);
}

bool BrevaniGamePlay::CheckGameOver(float worldY) {
    const auto first = FirstClickableIndex();
    if (!first) return false;
    NoteSimple* tile = m_listNoteActive[*first].Get();
    if (!TouchJudge::IsInsideTileBand(worldY, tile->Bottom(), tile->HeightInUnit())) return false;
    // Kept for WrongTapEnding, which copies this tile's shape and height for its red marker.
    m_notePressWrong = tile;
    return true;
}

void BrevaniGamePlay::MoveNote() {
    if (!poolContainer) return;
    const float dt = engine::Time::smoothDeltaTime();
    const float v = SpeedGameController::CurrentRunSpeed;
    // The target drops at the exact speed while the container follows it smoothly, which hides
    // uneven frame times. At speed 8 and a 0.02 s frame the target falls by 0.16.
    m_targetPos.y -= v * dt;
    engine::Transform* container = poolContainer->transform();
    container->SetPosition(TileGeometry::SmoothApproach(container->position(), m_passTargetPos, m_targetPos,
                                                        TileGeometry::SCROLL_SMOOTHING_RATE, dt));
    // Stored after the approach, which needs both the previous and the new target.
    m_passTargetPos = m_targetPos;
    const float factor = m_speedController ? m_speedController->speedFactor : 1.0f;
    // Growth of held tiles is the scroll with the speed factor taken out: 0.16 at factor 2 gives
    // 0.08. A zero factor gives no growth instead of a division by zero.
    cacheDeltaMove = {0.0f, factor != 0.0f ? v * dt / factor : 0.0f};
}

bool BrevaniGamePlay::CheckMissingNote() {
    const float bottom = bottomOfScreenPosition.y;
    for (std::size_t i = 0; i < m_listNoteActive.size(); ++i) {
        NoteSimple* tile = m_listNoteActive[i].Get();
        if (!tile || tile->GetFinish()) continue;
        const float passLine = tile->PassLine(CurrentGameStage);
        // The first unfinished tile whose line has not yet fallen below the screen bottom ends the
        // search; later ones were spawned after it and lie higher.
        if (bottom <= passLine) return false;
        if (CurrentGameStage != GameStage::Listening && !Session().DebugAutoPlay()) {
            StartRoutine(MissEnding(tile));
            return true;
        }
        auto finger0 = dicTouchCover.find(0);
        // When listening or in debug auto play, the overdue tile is pressed instead of ending the
        // game, and the loop goes on, so several tiles can be played in one long frame.
        tile->OnPress(finger0 == dicTouchCover.end() ? nullptr : &finger0->second, std::nullopt);
        if (auto* multi = dynamic_cast<NoteMulti*>(tile)) multi->OnShowUIWhenPress({0.0f, passLine, 0.0f});
    }
    return false;
}

void BrevaniGamePlay::CheckGenerateNewTile() {
    const float bottom = bottomOfScreenPosition.y;
    // Tiles are gathered first and recycled in a second loop, because recycling removes entries
    // from m_listNoteActive and adds new ones.
    m_recycleScratch.clear();
    for (const auto& tile : m_listNoteActive)
        if (tile && tile->GetFinish() && tile->ResetLine() < bottom) m_recycleScratch.push_back(tile);
    for (const auto& tile : m_recycleScratch) {
        if (!tile) continue;
        std::erase_if(m_listNoteActive, [&](const auto& t) { return t == tile.Get(); });
        ReturnToPool(tile.Get());
        // One new tile per recycled one keeps the number of live tiles steady until the song's
        // list runs out.
        GenerateNextTile();
    }
}

void BrevaniGamePlay::TrackFirstPlay() {
    if (!m_isFirstTime || m_firstUserStartLogged) return;
    // Reached only in frames where the board scrolls without a miss, so the time counted is play
    // time and not time in menus or pauses.
    m_timeCountFirstTime += engine::Time::deltaTime();
    if (m_timeCountFirstTime >= FIRST_USER_START_SECONDS) {
        m_firstUserStartLogged = true;
        Session().LogEvent("first_user_start");
    }
}

// ---------------------------------------------------------------- endings

engine::Vector3 BrevaniGamePlay::SlideTarget(float tileBottomY) const {
    // The container moves by the gap between the line and the tile, and the tile moves with it.
    // With the line at -3, the tile's bottom at -5 and the container at -10, the target is -8.
    engine::Vector3 p = poolContainer ? poolContainer->transform()->position() : engine::Vector3{};
    p.y += TouchJudge::PerfectLine(bottomOfScreenPosition.y) - tileBottomY;
    return p;
}

engine::Routine BrevaniGamePlay::SlideContainer(engine::Vector3 target, float seconds) {
    if (!poolContainer) co_return;
    const engine::Vector3 from = poolContainer->transform()->position();
    float t = 0.0f;
    while (t < seconds) {
        co_await engine::NextFrame{};
        if (!poolContainer) co_return;
        t += engine::Time::deltaTime();
        const float k = std::min(t / seconds, 1.0f);
        // Fast at first, then slowing: half the time covers 0.75 of the way. The cap on k makes
        // the last step land on the target.
        const float eased = 1.0f - (1.0f - k) * (1.0f - k);
        poolContainer->transform()->SetPosition(engine::Vector3::Lerp(from, target, eased));
    }
}

engine::Routine BrevaniGamePlay::Blink(engine::Ref<NoteSimple> tile) {
    for (int i = 0; i < 5; ++i) {
        // The tile can be destroyed during a wait, so it is tested before each change. A full run
        // takes 5 x 0.16 = 0.8 s and leaves the tile visible; an empty ref ends at once.
        if (!tile) co_return;
        tile->SetViewVisible(false);
        co_await engine::WaitForSeconds(0.08);
        if (!tile) co_return;
        tile->SetViewVisible(true);
        co_await engine::WaitForSeconds(0.08);
    }
}

engine::Routine BrevaniGamePlay::WrongTapEnding(engine::Vector3 worldTouch) {
    // Set before the first wait, so the frames of the animation neither scroll the board nor start
    // a second ending.
    CurrentGameStage = GameStage::GameOver;
    const float x = TouchJudge::WrongTapColumnX(worldTouch.x);
    Sound().PlayOneShot(SOUND_ERROR);

    engine::Ref<NoteSimple> copy;
    if (NoteSimple* wrong = m_notePressWrong.Get(); wrong && poolContainer) {
        const char* item = wrong->Data().type == TileType::LongNote ? NOTE_LONG : NOTE_NORMAL;
        // A fresh tile from the template, never a clone of the live one.
        if (engine::GameObject* object = engine::Templates::Instantiate(item, poolContainer->transform())) {
            if (auto* tile = object->GetComponent<NoteSimple>()) {
                const engine::Vector3 local = wrong->transform()->localPosition;
                tile->SetUp(this, wrong->Data(), {0.0f, local.y, 0.0f}, wrong->Column(), wrong->Data().duration);
                tile->ChangeThemes(CurrentThemes());
                // SetUp placed the copy in the column of the tile that should have been played; it
                // is moved to the tapped column at the same height.
                object->transform()->localPosition = {x, local.y, local.z};
                if (tile->noteNormal) {
                    // The theme's tapped sprite is optional; the red tint is applied either way.
                    if (CurrentThemes().NoteNormalTapped) tile->noteNormal->sprite = CurrentThemes().NoteNormalTapped;
                    tile->noteNormal->color = WRONG_TAP_COLOR;
                }
                tile->SetViewVisible(true);
                copy = tile;
            }
        }
    }
    co_await Blink(copy);
    // The copy came straight from the template and is not in m_listNoteActive, so it is destroyed
    // here and not returned to the pool.
    if (copy) engine::Object::Destroy(copy->gameObject());
    co_await engine::WaitForSeconds(0.1);
    // Brings the next tile back to the line, ready for a continue. Without one, the same 0.3 s
    // passes, so the game-over event arrives at the same moment in both cases.
    if (NoteSimple* next = GetNoteNeedTouch(); next && !next->GetFinish()) {
        co_await SlideContainer(SlideTarget(next->Bottom()), 0.3f);
    } else {
        co_await engine::WaitForSeconds(0.3);
    }
    ProcessEndGame();
}

engine::Routine BrevaniGamePlay::MissEnding(engine::Ref<NoteSimple> missed) {
    Sound().PlayOneShot(SOUND_ERROR);
    Sound().SetPauseSong(true);
    CurrentGameStage = GameStage::GameOver;
    // Started beside the blink rather than awaited: the 0.3 s slide runs within the 0.8 s of
    // blinking, and the event follows when the blink ends. A tile that is already gone means no
    // slide and no delay.
    if (missed) StartRoutine(SlideContainer(SlideTarget(missed->Bottom()), 0.3f));
    co_await Blink(missed);
    ProcessEndGame();
}

} // namespace Quofen::Brevani
