// The start-up scene on the fixed clock: its two roads, its waits with the
// shared counter, the app-open ad, the ads SDK that never starts, and the
// first song it falls back on.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include <cstdio>
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "framework/config/FirebaseManager.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "gamedata/catalogue/ListSongServersConfig.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "home/startup/GameInitializer.h"
#include "home/HomeTestApp.h"

#include <nlohmann/json.hpp>

using namespace Quofen;
using Quofen::Tessiro::GameInitializer;
using hometest::ActiveScene;
using hometest::Find;
using Report = GameInitializer::Report;

// The report is fetched anew at each use, so a check reads the state of the latest start-up even
// inside the loops that launch several.
const Report& Last() { return GameInitializer::LastReport(); }

// Counts the "show" calls that the simulated SDK recorded for the app-open unit. A load alone does
// not raise it, so 0 also covers an ad that was asked for and not filled.
int AppOpenShows() { return Ads::AdsSdks::Simulation().Script().Calls(Ads::testing::SIM_APP_OPEN, "show"); }
// Gives 1 or 0 for the unit's presence, not a tally: creating the same unit twice would still read
// 1.
int MRecCreations() { return Ads::AdsSdks::Mediation().HasMRec(Ads::testing::SIM_MREC) ? 1 : 0; }

namespace {

// One app for each test, for the tests that launch once. Those that go through a table of launches
// are plain TESTs and build a new app for each case.
class StartUp : public ::testing::Test {
protected:
    hometest::HomeTestApp app{false};

    // The start-up scene with the remote configuration given; returns its
    // controller once it has read the record.
    GameInitializer* Launch(const std::string& remote, bool returning) {
        // Without this key the launch counts as a player's first and takes the road to the first
        // song, so it has to be written before the scene loads.
        if (returning) engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
        app.Remote(remote);
        app.Load("SplashScreen");
        // Two frames, about 0.033 s, let the controller wake but stay well inside the 0.3 s pause
        // at 60 %. A test can therefore still change flags before the waits begin.
        app.harness.Step(2);
        return Find<GameInitializer>();
    }
    // The configuration fetch never ends: the flag is put back every frame.
    void RemoteNeverArrives() {
        // A single reset would be overwritten when the fetch completes, hence a hook that runs
        // every frame. TryGetInstance may give null, and such a frame is passed over.
        app.harness.app().AddFrameHook(engine::FramePhase::AfterInput, [] {
            if (auto* firebase = FirebaseManager::TryGetInstance()) firebase->IsLoadRemoteCompleted = false;
        });
    }
    // The limit is in seconds of the fixed clock. The result is false when home has not come by
    // then, so callers assert it before they read the report.
    bool RunToHome(double seconds = 20) {
        return app.harness.RunUntil([] { return ActiveScene() == "MenuHome"; }, seconds);
    }
};

}  // namespace

// The product has to be rounded to single precision before it is cut to a whole number. 0.9f lies
// a little below 0.9: in double precision the product is 89.9999976, which would be cut to 89,
// while in single precision it rounds to 90 first. The sum that makes 70 % has the same trap.
TEST(StartUpCaption, IsTheWholePercentOfTheSinglePrecisionProduct) {
    struct Case {
        float percent;
        const char* caption;
    } cases[] = {{0.15f, "15%"}, {0.6f, "60%"}, {0.9f, "90%"}, {0.5f + 0.4f * 0.5f, "70%"}, {1.0f, "100%"}, {0.5f, "50%"}};
    for (const auto& c : cases) EXPECT_EQ(GameInitializer::PercentCaption(c.percent), c.caption) << c.percent;
}

// Both waits poll every 0.2 s and add to one counter. 26 polls of the configuration make 5.2 s,
// and nine more for the ad make 1.8 s, which gives the 7.0 s expected in timeWaiting.
TEST_F(StartUp, RemoteWaitEndsAtItsTwentySixthPollAndTheAppOpenWaitNineLater) {
    // Installed before the launch, so that no frame of the start-up can see the fetch as
    // completed.
    RemoteNeverArrives();
    // With no fill the app-open ad never becomes ready, so its wait runs to the limit instead of
    // ending at an early poll.
    app.sim->Script().SetDefaultLoad(Ads::testing::SIM_APP_OPEN, services::adsim::LoadOutcome::NoFill);
    auto* init = Launch(R"({"AppOpenEnableGameOpen": true})", true);
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->CurrentLoadingPercent(), 0.6f);
    EXPECT_EQ(init->m_txtLoadingPercent->text, "60%");
    // The waits come to roughly 8 s in all, which the default limit of 20 s covers amply.
    ASSERT_TRUE(RunToHome());
    EXPECT_EQ(Last().road, GameInitializer::Road::MenuHome);
    EXPECT_EQ(Last().remoteConfigPolls, 26);
    EXPECT_EQ(Last().appOpenPolls, 9);
    // The tolerance takes up the rounding of a time summed in single-precision steps.
    EXPECT_NEAR(Last().timeWaiting, 7.0f, 1e-4f);
    EXPECT_EQ(AppOpenShows(), 0);
    // The MRec unit depends on the ads SDK having started and not on the app-open ad, so it exists
    // here although that ad had no fill.
    EXPECT_EQ(MRecCreations(), 1);
}

// The limit is on the shared counter, 35 polls in all. A configuration wait that ends at its first
// poll leaves 34 for the ad; skipping that wait leaves all 35.
TEST(StartUpWaits, AppOpenLimitCountsFromWhereTheRemoteWaitLeftTheCounter) {
    struct Case {
        bool waitForRemote;
        int appOpenPolls;
    } cases[] = {{true, 34}, {false, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waitForRemote);
        hometest::HomeTestApp fresh(false);
        fresh.sim->Script().SetDefaultLoad(Ads::testing::SIM_APP_OPEN, services::adsim::LoadOutcome::NoFill);
        engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
        fresh.Remote(R"({"AppOpenEnableGameOpen": true})");
        fresh.Load("SplashScreen");
        fresh.harness.Step(2);
        // Set during the pause at 60 %, after the controller has woken and before the
        // configuration wait looks at the flag.
        QFGameConfig::Instance()->IsWaitRemoteConfigLoaded = c.waitForRemote;
        ASSERT_TRUE(fresh.harness.RunUntil([] { return ActiveScene() == "MenuHome"; }, 20));
        EXPECT_EQ(Last().remoteConfigPolls, c.waitForRemote ? 1 : 0);
        EXPECT_EQ(Last().appOpenPolls, c.appOpenPolls);
    }
}

// Nothing in the test closes the ad, so reaching home within 5 s shows that the start-up does not
// wait for the close. The ad is ready at its first poll, hence the single poll in the report.
TEST_F(StartUp, ALoadedAppOpenAdIsShownAndHomeComesInWithoutWaitingForItsClose) {
    Launch(R"({"AppOpenEnableGameOpen": true, "AppOpenEnable": true})", true);
    ASSERT_TRUE(RunToHome(5));
    EXPECT_EQ(AppOpenShows(), 1);
    EXPECT_EQ(Last().appOpenPolls, 1);
    EXPECT_EQ(Last().percent, 1.0f);
}

TEST_F(StartUp, AnAdsSdkThatNeverStartsIsGivenUpAfterTenSeconds) {
    // The failed load of this unit is what keeps the simulated SDK from starting.
    app.sim->Script().SetDefaultLoad(services::adsim::MediationSdk::SDK_UNIT, services::adsim::LoadOutcome::Failure);
    auto* init = Launch(R"({"AppOpenEnableGameOpen": true})", true);
    // With the two frames of Launch this is about 9.53 s into the scene, just short of the
    // ten-second limit, so the splash must still be up at 90 %.
    app.harness.RunFor(9.5);
    EXPECT_EQ(ActiveScene(), "SplashScreen");
    EXPECT_EQ(init->m_txtLoadingPercent->text, "90%");
    ASSERT_TRUE(RunToHome(3));
    EXPECT_TRUE(Last().adsSdkGaveUp);
    EXPECT_EQ(AppOpenShows(), 0);
    // Giving up skips the ads altogether: no app-open show and no MRec, unlike the case where the
    // SDK starts but has no fill.
    EXPECT_EQ(MRecCreations(), 0);
}

// The first-launch key decides first: at 0 the road is the first game whether or not a tutorial is
// wanted. At 1 the player goes home, unless a tutorial song is still marked as being played.
TEST(StartUpRoads, FollowTheFirstLaunchKeyAndThePendingTutorial) {
    struct Case {
        const char* name;
        int firstJoin;
        bool tutorialPending;
        bool needTutorial;
        GameInitializer::Road road;
    } cases[] = {
        {"first launch, tutorial", 0, false, true, GameInitializer::Road::FirstGame},
        {"first launch, plain song", 0, false, false, GameInitializer::Road::FirstGame},
        {"tutorial still pending", 1, true, true, GameInitializer::Road::FirstGame},
        {"later launch", 1, false, true, GameInitializer::Road::MenuHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hometest::HomeTestApp fresh(false);
        fresh.sim->Script().SetDefaultLoad(Ads::testing::SIM_APP_OPEN, services::adsim::LoadOutcome::NoFill);
        engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, c.firstJoin);
        fresh.Remote(std::string(R"({"FirstSongID": 3, "NeedTutorialSong": )") + (c.needTutorial ? "true" : "false") + "}");
        fresh.Load("SplashScreen");
        fresh.harness.Step(2);
        auto* init = Find<GameInitializer>();
        ASSERT_NE(init, nullptr);
        // The mark goes into the profile after the controller's first frames and before the road
        // is chosen, so it counts for this launch.
        if (c.tutorialPending) ProfileManager::Instance()->SetIsTutorialSongPlaying(true);
        // Waits for the report and not for a scene, because the two roads lead to different
        // scenes.
        ASSERT_TRUE(fresh.harness.RunUntil([] { return Last().finished; }, 10));
        EXPECT_EQ(Last().road, c.road);
        // The key is 1 after either road, so the next launch is no longer a first one.
        EXPECT_EQ(engine::Prefs::GetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME), 1);
        // "game_open" is counted on the home road only.
        EXPECT_EQ(engine::Prefs::GetInt("game_open", 0), c.road == GameInitializer::Road::MenuHome ? 1 : 0);
        if (c.road == GameInitializer::Road::FirstGame) {
            EXPECT_EQ(GameManager::Instance()->CurrentSong.ID, 3);
            EXPECT_EQ(GameManager::IsPlayingTutorialSong, c.needTutorial);
            EXPECT_LT(Last().percent, 1.0f) << "the first-launch road never shows 100 %";
            // The song is played through the loading scene.
            EXPECT_TRUE(fresh.harness.RunUntil([] { return ActiveScene() == "LoadingScene"; }, 2)) << ActiveScene();
        } else {
            EXPECT_TRUE(fresh.harness.RunUntil([] { return ActiveScene() == "MenuHome"; }, 5));
        }
    }
}

// An ID is taken only if the catalogue has it, in the order remote, build, first in the list. With
// 999 and 998 both unknown, the list's first song is played; the 0 in the table stands for that
// case.
TEST(StartUpRoads, FirstSongFallsBackToTheBuildsAndThenToTheCataloguesFirst) {
    struct Case {
        int remoteId, buildId, played;
    } cases[] = {{4, 2, 4}, {999, 2, 2}, {999, 998, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remoteId * 1000 + c.buildId);
        hometest::HomeTestApp fresh(false);
        fresh.sim->Script().SetDefaultLoad(Ads::testing::SIM_APP_OPEN, services::adsim::LoadOutcome::NoFill);
        fresh.Remote(R"({"FirstSongID": )" + std::to_string(c.remoteId) + "}");
        fresh.Load("SplashScreen");
        fresh.harness.Step(2);
        // Replaces the build's ID once the scene is awake and before the first song is picked.
        QFGameConfig::Instance()->FirstSongID = c.buildId;
        ASSERT_TRUE(fresh.harness.RunUntil([] { return Last().finished; }, 10));
        // The first song is looked up when the test runs, so reordering the catalogue does not
        // break the test.
        const int expected = c.played ? c.played : GameManager::Instance()->ListSong().GetAllSong().front().ID;
        EXPECT_EQ(GameManager::Instance()->CurrentSong.ID, expected);
    }
}

// Reads the shipped resources without starting the app. A missing key fails the test too, since
// at() throws.
TEST(ShippedStartUp, TheBuildsFirstSongIsInTheCatalogue) {
    const auto settings = nlohmann::json::parse(*engine::Resources::LoadText(QFGameConfig::SETTINGS_RESOURCE));
    const auto remote = nlohmann::json::parse(*engine::Resources::LoadText("RemoteConfigData"));
    auto catalogue = ListSongServersConfig::Parse(*engine::Resources::LoadText("ListSongServers"));
    ASSERT_TRUE(catalogue);
    // Both IDs are checked: the remote one is preferred, and the build's one is needed when the
    // remote one is unknown.
    for (int id : {settings.at("FirstSongID").get<int>(), remote.at("FirstSongID").get<int>()}) {
        bool found = false;
        for (const auto& song : catalogue->GetAllSong()) found = found || song.ID == id;
        EXPECT_TRUE(found) << "song " << id << " is not in the bundled catalogue";
    }
    // The product's home shows its navigation bar and starts with the tutorial;
    // its search tab is on, so songs can be favourited and the search page
    // comes back after a song played from it.
    EXPECT_TRUE(remote.at("MenuHome_TabEnable").get<bool>());
    EXPECT_TRUE(remote.at("NeedTutorialSong").get<bool>());
    EXPECT_TRUE(remote.at("MenuHome_TabSearchEnable").get<bool>());
}

TEST(LaunchToHome, TakesTheWaitsTheDesignPrescribesAndAFewFrames) {
    // A returning player, everything ready at its first poll, no app-open ad.
    hometest::HomeTestApp app(false);
    engine::Prefs::SetInt(QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
    app.Remote(R"({"MenuHome_TabEnable": true})");
    // Taken before the load, so the frames of the scene change are part of the measured time.
    const double launched = engine::Time::unscaledTimeAsDouble();
    app.Load("SplashScreen");
    ASSERT_TRUE(app.harness.RunUntil([] { return ActiveScene() == "MenuHome"; }, 10));
    const double measured = engine::Time::unscaledTimeAsDouble() - launched;
    const double frame = 1.0 / 60;
    // The pause at 60 %, the background-load polls, the first poll of the ads
    // SDK and of the remote configuration, the frame of the app-open offer,
    // the end of a frame and the last 0.4 s.
    const double prescribed = 0.3 + 0.2 * Last().sceneLoadPolls + 0.2 + 0.2 + frame + 0.4;
    std::printf("launch to home: %.3f s on the fixed clock; the waits sum to %.3f s (%d load polls)\n", measured,
                prescribed, Last().sceneLoadPolls);
    RecordProperty("launch_to_home_s", std::to_string(measured));
    RecordProperty("prescribed_waits_s", std::to_string(prescribed));
    // The lower bound catches a wait that was dropped, the upper one a wait that was added. With
    // one load poll the waits sum to about 1.317 s, so the measured time may lie between that and
    // about 1.417 s, six frames more.
    EXPECT_GE(measured, prescribed - 1e-6);
    // Scene changes and the wake of the controller cost a frame each.
    EXPECT_LE(measured, prescribed + 6 * frame);
}
