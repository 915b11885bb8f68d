// The tutorial song as a new player meets it: from the game data's play
// entry through the loading scene, played with its hint, to the result
// screen and a replay, on a fresh data folder whose save outlives the run.

#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/model/UserDataModel.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/level/MainGameSceneManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/SpeedGameController.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/result/ZD_ResultController.h"
#include "gameplay/scene/AutoPlayer.h"
#include "gameplay/scene/GameSceneBuilder.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "gameplay/ui/UIPopupMaingameTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Quofen;
using Brevani::BrevaniGamePlay;

constexpr int TUTORIAL_SONG_ID = 1;

// Gives an empty name when no scene is active, so the waiting loops can call it at any moment
// during a load.
std::string ActiveScene() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name : std::string{};
}

// The first match, or null when there is none. Waiting loops use it as a test for whether an
// object exists yet.
template <class T>
T* Find() {
    auto found = engine::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

// StartProcess and EndProcess stand for one run of the game and may be paired several times in a
// test. Only the data folder carries state from one run to the next. The harness pointer is set
// exactly while a run is open.
class TutorialSongEndToEnd : public ::testing::Test {
protected:
    // One run of the game on the data folder: start-up scene, managers up.
    void StartProcess() {
        // The harness comes first because the later steps hook into its app. Folder, preferences
        // and save store follow before any scene loads, so the managers start on this test's data.
        // A failed ASSERT in here leaves only this function, not the test that called it.
        harness = std::make_unique<engine::testing::Harness>(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
        engine::platform::SetDataFolder(dataDir);
        engine::Prefs::Use(engine::PrefsStore::OpenFile(dataDir / "prefs.json"));
        const auto& roots = engine::Resources::roots();
        ASSERT_TRUE(engine::SaveStore::ConfigureFromSettings(dataDir, {roots.begin(), roots.end()}));
        harness->app().AddFrameHook(engine::FramePhase::EndOfFrame, [] { engine::Prefs::FlushIfDirty(); });
        scenes.clear();
        // Connected before the first scene loads, so the recorded route includes the start-up
        // scene.
        sceneHook = engine::SceneManager::activeSceneChanged().Connect(
            nullptr, [this](engine::Scene*, engine::Scene& now) { scenes.push_back(now.name); });
        tessiro::app::WireSubsystems({.offline = true});
        engine::SceneManager::SetBuildList(tessiro::app::BuildSceneList());
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(harness->RunUntil([] { return ProfileManager::TryGetInstance() && GameManager::TryGetInstance(); }, 5));
        harness->RunFor(0.5);
    }
    void EndProcess() {
        // The callback captures this fixture, so it is disconnected before shutdown begins. Quit
        // is announced before the flush so that preferences changed in response still reach the
        // disk, and the harness goes last.
        engine::SceneManager::activeSceneChanged().Disconnect(sceneHook);
        harness->app().NotifyQuit();
        engine::Prefs::FlushIfDirty();
        harness.reset();
        // These values are static and outlive the harness. Without the reset, a second run in the
        // same process would begin with the first one's theme data, speed, tile count and tutorial
        // flags.
        Brevani::GameplayPorts::ResetToStandIns();
        Tessiro::ThemesInGameDatabase::Unload();
        Brevani::SpeedGameController::CurrentRunSpeed = 0.0f;
        BrevaniGamePlay::NumTileConsumed = 0;
        BrevaniGamePlay::IsTutorialFirstGame = false;
        GameManager::IsPlayingTutorialSong = false;
    }
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // folder. Anything left under the same name is removed first, since the test needs a new
        // player's empty save.
        dataDir = std::filesystem::temp_directory_path() /
                  ("tessiro-flow-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Brevani::GameSceneBuilder::DefaultOptions() = {};
        // The options are shared by the whole process, so they are cleared here and again in
        // TearDown; the seed fixes the scene's random choices.
        Brevani::GameSceneBuilder::DefaultOptions().seed = 11;
    }
    void TearDown() override {
        // A test that stopped at a failed assertion, or ended with its second run open, still has
        // a harness to close. The save store moves to memory before the folder it was using is
        // deleted.
        if (harness) EndProcess();
        Brevani::GameSceneBuilder::DefaultOptions() = {};
        engine::SaveStore::UseMemory();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    std::vector<std::string> scenes;
    int sceneHook = 0;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(TutorialSongEndToEnd, PlaysToTheResultReplaysAndKeepsTheSave) {
    StartProcess();
    GameManager& game = *GameManager::Instance();
    const auto song = game.GetSongData(TUTORIAL_SONG_ID);
    ASSERT_TRUE(song);
    game.PlaySongTutorial(*song);

    // Through the loading scene into the game, the hint on the start tile.
    ASSERT_TRUE(harness->RunUntil([] { return ActiveScene() == "MainGame" && Find<BrevaniGamePlay>(); }, 20));
    harness->Step(2);
    EXPECT_TRUE(BrevaniGamePlay::IsTutorialFirstGame);
    auto* hint = Find<Brevani::UIPopupMaingameTutorial>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->txtTip[0]->activeSelf());
    BrevaniGamePlay* play = Find<BrevaniGamePlay>();
    // Kept for the replay, whose full chart must have more tiles than the tutorial's.
    const std::size_t tutorialTiles = play->ListTilesData.size();
    EXPECT_GT(tutorialTiles, 0u);
    // Before the first tile the back key leaves for home.
    EXPECT_GE(game.ButtonBackActionCount(), 1u);
    // A player who presses the tiles as they come; the first touch closes the hint.
    Brevani::GameSceneBuilder::DefaultOptions().autoplay = true;
    // The scene is already built, so the option set above cannot give it a player; one is added by
    // hand. The option serves scenes built later, such as the replay.
    engine::GameObject::Create("AutoPlayer")->AddComponent<Brevani::AutoPlayer>()->m_gameController = play;
    harness->RunFor(0.5);
    EXPECT_FALSE(hint->gameObject()->activeInHierarchy());
    harness->RunUntil([] { return BrevaniGamePlay::NumTileConsumed > 0; }, 10);
    // Once a tile has been played, the back action registered before the start is gone.
    EXPECT_EQ(game.ButtonBackActionCount(), 0u);

    // Played to its end, the tutorial opens the result through the loading scene.
    ASSERT_TRUE(harness->RunUntil([] { return ActiveScene() == "GameResult"; }, 120));
    const std::vector<std::string> expected{"SplashScreen", "LoadingScene", "MainGame", "LoadingScene", "GameResult"};
    std::vector<std::string> route = scenes;
    // Collapses neighbouring repeats only, so a scene reported twice in a row counts once while
    // the two separate visits to the loading scene both remain.
    route.erase(std::unique(route.begin(), route.end()), route.end());
    EXPECT_EQ(route, expected);
    EXPECT_FALSE(GameManager::IsPlayingTutorialSong);
    auto* result = Find<Tessiro::UI::ZD_ResultController>();
    ASSERT_NE(result, nullptr);
    // Gives the result screen time to work before the stars and score are read.
    harness->RunFor(2.0);
    const int stars = game.Song_CurrentStar;
    const int score = game.Song_CurrentScore;
    EXPECT_GT(score, 0);
    ProfileManager& profile = *ProfileManager::Instance();
    // The data folder started empty, so this run's score has to be the best one.
    EXPECT_EQ(profile.Music_GetHighscoreTaked(TUTORIAL_SONG_ID), score);
    EXPECT_EQ(profile.Music_GetStarTaked(TUTORIAL_SONG_ID), stars);
    EXPECT_FALSE(result->NextSongs().empty());

    // Replay: the song again, now as a normal game with its full chart.
    result = Find<Tessiro::UI::ZD_ResultController>();
    result->OnButtonReplay();
    ASSERT_TRUE(harness->RunUntil([] { return ActiveScene() == "MainGame" && Find<BrevaniGamePlay>(); }, 20));
    harness->Step(2);
    EXPECT_FALSE(BrevaniGamePlay::IsTutorialFirstGame);
    play = Find<BrevaniGamePlay>();
    EXPECT_GT(play->ListTilesData.size(), tutorialTiles);
    auto* replayHint = Find<Brevani::UIPopupMaingameTutorial>();
    // Either outcome is fine in a normal game: no hint object at all, or one that is not showing.
    EXPECT_TRUE(!replayHint || !replayHint->gameObject()->activeInHierarchy());
    EndProcess();

    // The next run reads the stars and best score back from "user_data".
    StartProcess();
    // Fetched again because the manager used above belonged to the run that has ended. Score and
    // stars are plain copies, so they can still be compared here.
    ProfileManager& again = *ProfileManager::Instance();
    EXPECT_EQ(again.Music_GetHighscoreTaked(TUTORIAL_SONG_ID), score);
    EXPECT_EQ(again.Music_GetStarTaked(TUTORIAL_SONG_ID), stars);
    EXPECT_TRUE(engine::SaveStore::Exists("user_data"));
}

} // namespace
