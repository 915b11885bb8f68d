/*
 * Builds a fresh world for each test, records chosen gameplay events with their times, and turns
 * touches in world coordinates into stepped frames. SetUp installs the ports, Load then puts the
 * chart in the session, builds the scene and steps once, and PressStart sets the board moving.
 * Tests steer and inspect the game through the same session, music and event objects that the
 * ports hand to it.
 */
#pragma once

// A headless game scene on a fixed 60 Hz clock with the local bus, the
// clock-driven music and a local session, for the play loop's tests.

#include "ChartText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/Harness.h"
#include "gameplay/level/LevelLoader.h"
#include "gameplay/level/MainGameSceneManager.h"
#include "gameplay/play/UIMainGameController.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/SpeedGameController.h"
#include "gameplay/ports/ClockMusicPlayer.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/LocalGameSession.h"
#include "gameplay/ports/LocalGameplayEvents.h"
#include "gameplay/rules/TouchJudge.h"
#include "gameplay/scene/AutoPlayer.h"
#include "gameplay/scene/GameSceneBuilder.h"
#include "gameplay/tiles/NoteMulti.h"
#include "gameplay/tiles/NoteStart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gameplay_test {

using namespace Quofen::Brevani;

struct Posted {
    std::string id;
    IGameplayEvents::Param param;
    double time;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests run TearDown and SetUp again between cases, so events of the previous case
        // must not be counted in the next.
        posted.clear();
        harness = std::make_unique<engine::testing::Harness>(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
        // Past the first game: a game over ends the game instead of showing
        // the first game's hint.
        engine::Prefs::SetInt(MainGameSceneManager::PREF_FIRST_TIME_PLAY_GAME, 1);
        events = std::make_shared<LocalGameplayEvents>();
        music = std::make_shared<ClockMusicPlayer>();
        session = std::make_shared<LocalGameSession>();
        // Has to precede Load, because the scene works through whatever ports are installed. The
        // fixture keeps its own shared pointers to the same three objects.
        GameplayPorts::Set({events, music, session});
        for (const char* id : {"ZD_GameOver", "ZD_OnIncreaseScore", "ZD_LoadSongCompleted", "ZD_IngamePressNote",
                               "ZD_HoldNote", "ZD_ExitNoteHold"}) {
            std::string name = id;
            // The callback receives only the parameter, so each listener carries its own copy of
            // the event name to store beside it.
            events->RegisterListener(name, [this, name](IGameplayEvents::Param p) {
                posted.push_back({name, p, engine::Time::timeAsDouble()});
            });
        }
    }
    void TearDown() override {
        // The scene's handles are dropped while the harness still exists, and the ports go back
        // only after the harness is gone.
        scene = {};
        harness.reset();
        GameplayPorts::ResetToStandIns();
        // These statics outlive the scene, so without a reset the next test would start with this
        // one's speed and tile count.
        SpeedGameController::CurrentRunSpeed = 0.0f;
        BrevaniGamePlay::NumTileConsumed = 0;
    }

    // settleSeconds: how long the built-in player waits before it starts.
    void Load(const std::string& chart, bool autoplay = false, std::uint32_t seed = 1, double settleSeconds = 0) {
        // The level loads during the first step, so the text must be in the session before that.
        session->ChartText = chart;
        GameSceneBuilder::Options options;
        options.autoplay = autoplay;
        options.seed = seed;
        scene = GameSceneBuilder::Build(options);
        // Switched off before the first step so the player cannot act during loading or the wait.
        // With settleSeconds at 2, about 120 frames pass before it is enabled again.
        if (scene.autoPlayer && settleSeconds > 0) scene.autoPlayer->SetEnabled(false);
        harness->Step(); // Start: the level loads
        if (scene.autoPlayer && settleSeconds > 0) {
            harness->RunFor(settleSeconds);
            scene.autoPlayer->SetEnabled(true);
        }
    }

    // Valid only after Load: until then the scene is empty and there is nothing to dereference.
    BrevaniGamePlay& play() { return *scene.play; }
    NoteSimple* Tile(std::size_t i) { return play().LiveTiles().at(i).Get(); }
    int Count(const std::string& id) const {
        int n = 0;
        for (const auto& p : posted) n += p.id == id;
        return n;
    }
    // Gives null if the event was never posted. The pointer aims into posted, which may reallocate
    // on the next event, so read it before stepping further.
    const Posted* First(const std::string& id) const {
        for (const auto& p : posted)
            if (p.id == id) return &p;
        return nullptr;
    }

    // The touch takes effect in a later step, so step the harness before checking its result.
    void Down(int finger, engine::Vector3 world) { harness->TouchDownWorld(finger, world); }
    void Up(int finger, engine::Vector3 world) { harness->TouchUpWorld(finger, world); }
    // A tap: down this frame, up the next.
    void Tap(int finger, engine::Vector3 world) {
        // The point is fixed in the world while the tiles scroll, so the release lands where the
        // press did, not where the tile has moved to.
        Down(finger, world);
        harness->Step();
        Up(finger, world);
        harness->Step();
    }
    void PressStart() {
        const engine::Vector3 p = scene.start->transform()->position();
        // Finger 9 stays clear of the low finger numbers tests use on tiles. Tap runs two frames,
        // so the board has already begun to move on return.
        Tap(9, {p.x, p.y + 2.4f, 0});
    }
    // A point inside the tile, height above its bottom.
    engine::Vector3 On(NoteSimple* tile, float height = 1.0f) {
        const engine::Vector3 p = tile->transform()->position();
        return {p.x, p.y + height, 0};
    }
    // Steps until the tile's bottom has come down to y.
    bool ScrollUntil(NoteSimple* tile, float y, double timeout = 20) {
        // The tile may be destroyed while scrolling. The reference then turns null and the wait
        // ends, where the raw pointer would dangle.
        engine::Ref<NoteSimple> ref(tile);
        return harness->RunUntil([&] { return !ref || ref->Bottom() <= y; }, timeout);
    }
    float BestLine() { return TouchJudge::PerfectLine(play().bottomOfScreenPosition.y); }

    std::unique_ptr<engine::testing::Harness> harness;
    std::shared_ptr<LocalGameplayEvents> events;
    std::shared_ptr<ClockMusicPlayer> music;
    std::shared_ptr<LocalGameSession> session;
    GameScene scene;
    std::vector<Posted> posted;
};

} // namespace gameplay_test
