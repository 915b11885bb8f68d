/*
 * Drives the profile manager from outside: a test prepares the save store, makes changes through
 * setters, advances the harness clock, then reads back the stored record to see what really
 * reached the store. Timing is the common thread, because an accepted request is written only 0.2
 * s later and the early part of a run or the game scene can drop it. The store, the file port and
 * the scene list are shared by the whole process, so tests that replace the first two put them
 * back. The last test uses real files and a second process instead of the simulated clock.
 */
#include "GameDataFixture.h"

#include "engine/core/SceneManager.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ports/ISaveFiles.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace gamedata_test;
using Quofen::UserDataModel;

namespace {
// A store whose writes can be made to fail.
class FlakyFiles : public Quofen::ISaveFiles {
public:
    // Number of coming saves to refuse. Each refusal uses one up, so 2 means two false results and
    // then normal writes again.
    int failures = 0;
    int attempts = 0;
    bool Save(const std::string& name, const std::string& text) override
    {
        // Counted before the outcome is known, so refused writes show up in the total as well.
        ++attempts;
        if (failures > 0) {
            --failures;
            return false;
        }
        // The explicit base-class qualifier reaches the real write; an unqualified call would come
        // back to this override without end.
        return ISaveFiles::Save(name, text);
    }
};
// Build indices as the game has them, up to the game scene (3).
void UseEmptyScenesUpToTheGame()
{
    // A scene's place in this list is its build index, so MainGame must stay fourth for
    // LoadScene(3) to reach it.
    std::vector<engine::SceneDefinition> scenes;
    for (const char* name : {"SplashScreen", "LoadingScene", "MenuHome", "MainGame"})
        scenes.push_back({name, [](engine::Scene&) {}});
    engine::SceneManager::SetBuildList(scenes);
}
} // namespace

TEST_F(GameDataTest, NewRecordGoldenJsonAndRoundTrip)
{
    Profile().SetRandomSeed(42);
    Profile().Initialize();
    const UserDataModel& record = Profile().UserData();
    // The avatar id is spliced in because it is drawn at random from the two free ones. Everything
    // else is literal, including the two launch dates, so the test also relies on the fixture's
    // fixed clock.
    const std::string golden =
        R"({"EventSeasonId":"","EventSeasonEndTime":"","EventSeasonAdsRewardCount":0,"ListEventSeasonIdExpired":[],)"
        R"("ListEventSeasonIdTaked":[],"IsTutorialSongPlaying":false,"IsTutorialSongCompleted":false,)"
        R"("AvatarID":)" + std::to_string(record.AvatarID) + R"(,"FrameID":1,"AvatarUnlocked":[1,2],"FrameUnlocked":[1],)"
        R"("NewAvatarUnlocked":[],"NewFrameUnlocked":[],"StarCollected":0,"ListMusicData":[],"ListThemeUnlocked":[],)"
        R"("ListSongAlbumUnlocking":[],"IndexShowAlbumPoster":0,"CandyCollected":0,"XMasRarities":[],"XMasEndTime":"",)"
        R"("BattleScoreAmateur":0,"BattleScoreSuperStar":0,"BattleScoreProfessional":0,"TotalMatch":0,"TotalPoint":0,)"
        R"("CountOnlineWin":0,"BattleMode":0,"CountMatchingFailed":0,"TotalBotMatch":0,"CountWinBot":0,"PremiumType":0,)"
        R"("FirstTimePlayGame":"03/14/2026 09:26:53","LastTimePlay":"03/14/2026 09:26:53","DaysPlayed":1,"LTVCurrent":0.0,)"
        R"("D0_AdsCount":0,"D7_AdsCount":0,"D7_LevelStartCount":0,"Level":1,"ID":"","FacebookID":"","Name":"",)"
        R"("IsSubscription":false,"Coin":0,"ListSongOwned":[],"ListSongFavorited":[],"IsRemoveAds":false,"IsRated":false,)"
        R"("CountShowRate":0,"ListHighScore":[],"AchievementUserValue":"","AchievementPropertiesValue":"",)"
        R"("XMasPendingCandy":0})";
    // Comparing text rather than fields also pins the key order and number format, such as 0.0 for
    // LTVCurrent.
    EXPECT_EQ(engine::json::ToText(record), golden);
    EXPECT_TRUE(record.AvatarID == 1 || record.AvatarID == 2);

    auto parsed = engine::json::FromText<UserDataModel>(golden);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(engine::json::ToText(*parsed), golden);
}

TEST(UserDataModelTest, AChosenZeroIsKeptOnlyWhereTheCatalogueHasAnItemZero)
{
    using Price = Quofen::Tessiro::UserProfilePrice;
    // One catalogue numbers its items from 1, the other from 0. Avatar 0 costs ads in the second,
    // so a random free pick can never return it, and finding 0 afterwards proves that the stored
    // choice was kept.
    Quofen::Tessiro::UserProfileDatabase fromOne, fromZero;
    fromOne.ListAvatar = {{1, "a1", "", Price::Free}, {2, "a2", "", Price::Free}};
    fromOne.ListFrame = {{1, "f1", "", Price::Free}};
    fromZero.ListAvatar = {{0, "a0", "", Price::Ads}, {1, "a1", "", Price::Free}};
    fromZero.ListFrame = {{0, "f0", "", Price::Free}, {1, "f1", "", Price::Free}};
    std::mt19937 random(7);
    for (int32_t stored : {0, -1}) {
        SCOPED_TRACE(stored);
        UserDataModel record;
        record.AvatarID = stored;
        record.FrameID = stored;
        record.CreateDefaultAvatarAndFrameData(fromOne, random);
        EXPECT_GT(record.AvatarID, 0) << "no item 0: a new free avatar";
        EXPECT_GT(record.FrameID, 0);

        UserDataModel chosen;
        chosen.AvatarID = stored;
        chosen.FrameID = stored;
        chosen.CreateDefaultAvatarAndFrameData(fromZero, random);
        if (stored == 0) {
            EXPECT_EQ(chosen.AvatarID, 0) << "the player chose avatar 0";
            EXPECT_EQ(chosen.FrameID, 0);
        } else {
            EXPECT_EQ(chosen.AvatarID, 1) << "the only free avatar";
            // Both frames are free here, so the draw may give 0 or 1; only a leftover -1 would be
            // wrong.
            EXPECT_GE(chosen.FrameID, 0);
        }
    }
}

TEST_F(GameDataTest, LoadTable)
{
    UserDataModel stored;
    stored.Name = "kept";
    stored.StarCollected = 7;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool keepsStored;
        bool keptAside;
    };
    // The two flags say whether the stored name survives loading and whether a set-aside copy must
    // exist. Missing or empty text simply gives a new record, while text that is present but
    // unreadable is also kept under the suffix.
    const std::vector<Case> cases = {
        {"no file", [] {}, false, false},
        {"other entry key", [] { engine::SaveStore::SaveString("user_data", "other", "x"); }, false, false},
        {"empty", [] { engine::SaveStore::SaveString("user_data", ""); }, false, false},
        {"garbage", [] { engine::SaveStore::SaveString("user_data", "{not json"); }, false, true},
        {"null", [] { engine::SaveStore::SaveString("user_data", "null"); }, false, true},
        {"valid", [&] { engine::SaveStore::SaveString("user_data", engine::json::ToText(stored)); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs an empty store: the copy set aside for "null" would otherwise still be
        // there when "valid" expects none.
        engine::SaveStore::UseMemory();
        c.prepare();
        auto* manager = Quofen::ProfileManager::Instance();
        manager->LoadUserData();
        EXPECT_EQ(manager->UserData().Name == "kept", c.keepsStored);
        if (!c.keepsStored) {
            // A first-launch date shows that a real new record was created, not just a blank one
            // left in place.
            EXPECT_FALSE(manager->UserData().FirstTimePlayGame.empty());
        }
        EXPECT_EQ(engine::SaveStore::Exists(std::string("user_data") + Quofen::ISaveFiles::KEPT_ASIDE_SUFFIX),
                  c.keptAside);
        // The manager is reached through Instance(), so the old one must be gone before the next
        // case. The step lets the destruction take effect.
        engine::Object::Destroy(manager->gameObject());
        harness.Step();
    }
}

TEST_F(GameDataTest, NothingIsWrittenBeforeTheRecordIsLoaded)
{
    UserDataModel stored;
    stored.Name = "kept";
    ASSERT_TRUE(engine::SaveStore::SaveString("user_data", engine::json::ToText(stored)));
    // A game opened straight from the command line skips the start-up that
    // loads the record, while its screens still reach the profile.
    auto& profile = Profile();
    // With the early window over, a write that fails to appear can only be held back by the record
    // not being loaded.
    PassSaveWindow();
    profile.SetName("blank");
    profile.UnlockTheme(3);
    harness.RunFor(0.3);
    // Pausing normally writes pending changes at once, so it is the hardest path for the blank
    // record to be kept out of.
    profile.OnApplicationPause(true);
    EXPECT_EQ(StoredRecord()->Name, "kept");

    profile.Initialize();
    EXPECT_EQ(profile.UserData().Name, "kept");
    profile.SetName("changed");
    harness.RunFor(0.3);
    EXPECT_EQ(StoredRecord()->Name, "changed");
}

TEST_F(GameDataTest, SaveThrottleTable)
{
    auto files = std::make_shared<FlakyFiles>();
    // The port now hands this object to the profile, while the test keeps its own pointer to count
    // attempts and order failures.
    Quofen::Port<Quofen::ISaveFiles>::Set(files);
    auto& profile = Profile();

    // First launch: the new record's forced save falls in the first 0.2 s.
    profile.Initialize();
    EXPECT_EQ(files->attempts, 0);
    EXPECT_TRUE(profile.HasUnsavedChange());

    PassSaveWindow();
    // Accepted at time 0 and due at 0.2 s. The checks fall at 0.1 s and 0.25 s, one on each side
    // of the write.
    profile.SaveLocalUserData(true);
    harness.RunFor(0.1);
    EXPECT_EQ(files->attempts, 0) << "written 0.2 s after acceptance, not before";
    profile.SetName("during the wait"); // dropped, but made before the write runs
    harness.RunFor(0.15);
    EXPECT_EQ(files->attempts, 1);
    EXPECT_EQ(StoredRecord()->Name, "during the wait");
    EXPECT_FALSE(profile.HasUnsavedChange());

    // The game scene drops unforced requests; forced ones pass.
    router->scene = Quofen::ProfileManager::GAME_SCENE;
    // Leaves the scene as the only reason for dropping the next request, since the time window can
    // no longer be the cause.
    PassSaveWindow();
    profile.SetName("in game");
    harness.RunFor(0.3);
    EXPECT_EQ(files->attempts, 1);
    // This setter forces its save. The whole record is written, so the name dropped a moment ago
    // goes out with it.
    profile.SetBattleMode(Quofen::BattleMode::SuperStar);
    harness.RunFor(0.3);
    EXPECT_EQ(files->attempts, 2);
    EXPECT_EQ(StoredRecord()->Name, "in game");

    // A failed write is tried once more, keeps the old file, and is written
    // by the next accepted request.
    router->scene = 2;
    // Two refusals cover the first try and its single retry, which takes the attempts from 2 to 4
    // and leaves the change unsaved.
    files->failures = 2;
    profile.SetName("after failure");
    harness.RunFor(0.3);
    EXPECT_EQ(files->attempts, 4);
    EXPECT_EQ(StoredRecord()->Name, "in game");
    EXPECT_TRUE(profile.HasUnsavedChange());
    profile.SaveLocalUserData(false);
    harness.RunFor(0.3);
    EXPECT_EQ(StoredRecord()->Name, "after failure");
    // The port is global, so later tests would otherwise go on saving through this failing store.
    Quofen::Port<Quofen::ISaveFiles>::Reset();
}

TEST_F(GameDataTest, DroppedChangeInGameSceneIsWrittenWhenTheSceneIsLeftOrTheAppPauses)
{
    UseEmptyScenesUpToTheGame();
    auto& profile = Profile();
    profile.Initialize();
    PassSaveWindow();
    // Puts a first record in the store, so that the later reads have something to dereference and
    // differ only in the change under test.
    profile.SaveLocalUserData(true);
    harness.RunFor(0.3);

    router->scene = Quofen::ProfileManager::GAME_SCENE;
    engine::SceneManager::LoadScene(3);
    harness.Step(2);
    PassSaveWindow();
    profile.SetIsTutorialSongCompleted(true);
    harness.RunFor(0.3);
    EXPECT_FALSE(StoredRecord()->IsTutorialSongCompleted);

    router->scene = 2;
    engine::SceneManager::LoadScene(2);
    harness.Step(2);
    // Only two steps have passed, without the usual 0.3 s run, so leaving the scene must write
    // without waiting for the delay.
    EXPECT_TRUE(StoredRecord()->IsTutorialSongCompleted);

    router->scene = Quofen::ProfileManager::GAME_SCENE;
    profile.SetName("paused");
    EXPECT_NE(StoredRecord()->Name, "paused");
    // The check follows with no step in between: a paused app may get no more frames, so this
    // write has to finish inside the call.
    profile.OnApplicationPause(true);
    EXPECT_EQ(StoredRecord()->Name, "paused");
}

TEST_F(GameDataTest, LeavingTheGameSceneWritesTheDroppedChangeWhicheverSceneListenerRunsFirst)
{
    UseEmptyScenesUpToTheGame();
    auto& profile = Profile();
    profile.Initialize();
    // Like the scene manager, this router learns of a scene change from the
    // same notice as the profile, and only after it.
    int follow = engine::SceneManager::activeSceneChanged().Connect(
        nullptr, [this](engine::Scene*, engine::Scene& next) { router->scene = next.buildIndex; });

    engine::SceneManager::LoadScene(3);
    harness.Step(2);
    PassSaveWindow();
    profile.SetIsTutorialSongCompleted(true);
    harness.RunFor(0.3);
    // Nothing has been saved before the game scene here, so an absent record is as good as one
    // without the flag.
    EXPECT_FALSE(StoredRecord() && StoredRecord()->IsTutorialSongCompleted);

    engine::SceneManager::LoadScene(1);
    harness.Step(2);
    auto stored = StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->IsTutorialSongCompleted);
    // The handler captures this fixture, which is destroyed after the test, while the signal lives
    // on.
    engine::SceneManager::activeSceneChanged().Disconnect(follow);
}

TEST_F(GameDataTest, KilledWriterNeverLosesTheLastGoodRecord)
{
    const auto folder = std::filesystem::path(harness.tempDir()) / "crash";
    std::filesystem::create_directories(folder);
    engine::SaveStore::Configure(folder, {}, "test-password");
    Quofen::ISaveFiles files;
    UserDataModel record;
    record.StarCollected = 1;
    // A complete record exists before the first child starts, so loading must succeed even if a
    // child is killed before it writes anything.
    ASSERT_TRUE(files.Save("user_data", engine::json::ToText(record)));

    for (int round = 0; round < 6; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Quofen::ISaveFiles writer;
            UserDataModel next;
            // The child must never leave this loop, or it would carry on running the test suite as
            // a second copy; the kill ends it.
            for (int i = 2;; ++i) {
                next.StarCollected = i;
                // The length swings between 0 and 499 entries, for example 499 at i = 499 and none
                // at i = 500, so a mix of old and new bytes is unlikely to parse.
                next.ListSongOwned.assign(static_cast<size_t>(i % 500), i);
                writer.Save("user_data", engine::json::ToText(next));
            }
        }
        // Kills after 3, 7, 11, 15, 19 and 23 ms, to hit the writer at different moments.
        usleep(static_cast<useconds_t>(3000 + round * 4000));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing is still writing when the file is read.
        waitpid(child, &status, 0);

        auto text = files.Load("user_data");
        ASSERT_TRUE(text) << "round " << round;
        auto loaded = engine::json::FromText<UserDataModel>(*text);
        ASSERT_TRUE(loaded) << "round " << round;
        // Which write survives depends on timing; any complete record counts, from the parent's 1
        // upwards.
        EXPECT_GE(loaded->StarCollected, 1);
    }
    engine::SaveStore::UseMemory();
}
