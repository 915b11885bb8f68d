/*
 * Runs the achievement engine on a small made-up set of counters and achievements, and at the end
 * on the files the game ships. Start loads the set into the shared engine instance; the tests then
 * move counters and read back unlocks, progress and claims. A second Start in the same test stands
 * for a new launch: counters and claims come back from the profile, and unlocks are worked out
 * from the counters. The daily test also moves the fake clock and the date kept in Prefs.
 */
#include "GameDataFixture.h"

#include "engine/prefs/Prefs.h"
#include "gamedata/achievement/AchievementManager.h"

namespace gamedata_test {
namespace {

using Quofen::AchievementManager;
using Quofen::AchievementTag;

// The repeated play_song starts at 5, so if it replaced the first one, achievements "a" and "b"
// would be met before any song is played.
const char* PROPERTIES = R"({"ListProperty":[
    {"ID":"play_song","InitValue":0,"Tag":1},
    {"ID":"get_star","InitValue":0,"Tag":1},
    {"ID":"daily_play_song","InitValue":0,"Tag":0},
    {"ID":"play_song","InitValue":5,"Tag":0}]})";

// Only the Type 1 reward of "a" is paid in coins, so a claim adds 40 and not 49.
const char* ACHIEVEMENTS = R"({"ListAchievements":[
    {"ID":"a","ListConditions":[{"PropertyID":"play_song","TargetValue":5}],"ListReward":[{"Type":1,"Value":40},{"Type":2,"Value":9}],"Tag":1},
    {"ID":"b","ListConditions":[{"PropertyID":"play_song","TargetValue":5}],"Tag":1},
    {"ID":"two","ListConditions":[{"PropertyID":"play_song","TargetValue":5},{"PropertyID":"get_star","TargetValue":10}],"Tag":1},
    {"ID":"daily","ListConditions":[{"PropertyID":"daily_play_song","TargetValue":2}],"Tag":0},
    {"ID":"zero","ListConditions":[{"PropertyID":"get_star","TargetValue":0},{"PropertyID":"play_song","TargetValue":4}],"Tag":1},
    {"ID":"lost","ListConditions":[{"PropertyID":"no_such_counter","TargetValue":1}],"Tag":1},
    {"ID":"a","ListConditions":[],"Tag":0}]})";

class AchievementEngineTest : public GameDataTest {
protected:
    AchievementManager& Engine() { return *AchievementManager::Instance(); }
    void Start() { Engine().Initialize(std::string(ACHIEVEMENTS), std::string(PROPERTIES)); }
};

TEST_F(AchievementEngineTest, SameCounterAndTargetShareOneConditionAndUnlockTogether)
{
    Start();
    std::vector<std::string> unlocked;
    Engine().OnAchievementUnlocked.push_back([&](Quofen::Achievement& a) { unlocked.push_back(a.ID()); });

    EXPECT_EQ(Engine().AchievementsDic().size(), 6u);  // the second "a" is skipped
    EXPECT_EQ(Engine().PropertiesDic().size(), 3u);    // so is the second "play_song"
    // play_song5 shared by a, b and two; get_star10, get_star0, play_song4, daily_play_song2.
    EXPECT_EQ(Engine().OperatorsDic().size(), 5u);
    // The key is the counter's ID followed by the target, which is how equal conditions of
    // different achievements fall together.
    EXPECT_EQ(Engine().OperatorsDic().count("play_song5"), 1u);

    Engine().LogAchievement("play_song", 3, false);
    EXPECT_TRUE(unlocked.empty());
    // LogAchievement adds to the counter: 3 is short of both targets, and 3 + 2 = 5 passes 4 and 5
    // in one step. That is why "zero" unlocks in the same call as "a" and "b".
    Engine().LogAchievement("play_song", 2, false);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"a", "b", "zero"}));
    EXPECT_FALSE(Engine().GetAchievement("two")->IsUnlocked());
    EXPECT_FALSE(Engine().IsAchievementCompletedHasClaimed());

    const int coins = Profile().Coin();
    Engine().ClaimAchievement(*Engine().GetAchievement("a"));
    Engine().ClaimAchievement(*Engine().GetAchievement("a"));
    EXPECT_EQ(Profile().Coin(), coins + 40);  // coin rewards only, once

    // play_song already stands at 5, so the stars were all that "two" still lacked. Going far past
    // the target of 10 unlocks it just as well.
    Engine().IncreaseAchievementProperty("get_star", 1000);
    EXPECT_TRUE(Engine().GetAchievement("two")->IsUnlocked());
    EXPECT_FALSE(Engine().GetAchievement("lost")->IsUnlocked());  // its counter does not exist
}

TEST_F(AchievementEngineTest, ProgressAndItsTextIncludingATargetOfZero)
{
    Start();
    struct Case {
        int plays, stars;
        std::string text;
        float progress;
    } cases[] = {
        {7, 3, "10/15", 0.5f + 0.5f * 0.3f},
        {9, 12, "15/15", 1.0f},
        {0, 0, "0/15", 0.0f},
    };
    // The text and the progress cap differently. With 7 plays and 3 stars the text adds the raw
    // counters, 7 + 3 = 10 of 5 + 10, and caps only the sum, as 9 + 12 shows. The progress caps
    // each condition by itself and averages them: (1 + 0.3) / 2 = 0.65.
    for (const auto& c : cases) {
        Engine().SetPropertyValue("play_song", c.plays);
        Engine().SetPropertyValue("get_star", c.stars);
        EXPECT_EQ(Engine().GetAchievementProgressString("two"), c.text) << c.plays << "," << c.stars;
        EXPECT_NEAR(Engine().GetAchievementProgress("two"), c.progress, 1e-5) << c.plays << "," << c.stars;
    }
    // The zero target is met from the start: half of "zero" is done, the
    // other half follows play_song up to 4.
    Engine().SetPropertyValue("play_song", 2);
    EXPECT_NEAR(Engine().GetAchievementProgress("zero"), 0.5f + 0.5f * 0.5f, 1e-5);

    // An unknown counter reads as -1, which keeps it apart from a real counter still at 0.
    EXPECT_EQ(Engine().GetPropertyValue("nothing"), -1);
    EXPECT_EQ(Engine().GetAchievementProgress("nothing"), 0.0f);
    EXPECT_FALSE(Engine().GetAchievementProgressString("nothing"));
    Engine().SetPropertyValue("nothing", 3);  // ignored
}

TEST_F(AchievementEngineTest, SavedUnlockIsWorkedOutAgainFromTheRestoredCounters)
{
    Start();
    Engine().LogAchievement("play_song", 6, false);
    Engine().ClaimAchievement(*Engine().GetAchievement("b"));  // saves
    PassSaveWindow();
    ASSERT_NE(Profile().AchievementPropertiesValue().find("\"CurrentValue\":6"), std::string::npos);

    // The counter must come back as the saved 6, not as its InitValue of 0.
    Start();
    EXPECT_EQ(Engine().GetPropertyValue("play_song"), 6);
    EXPECT_TRUE(Engine().GetAchievement("a")->IsUnlocked());
    EXPECT_TRUE(Engine().GetAchievement("b")->Data().IsClaimed);

    // Counters lowered by hand in the record: the achievement locks again.
    Profile().SetAchievementPropertiesValue(R"({"ListProperty":[{"ID":"play_song","CurrentValue":1}]})");
    Start();
    // Unlocks are derived and claims are stored: with play_song at 1 of 5 "a" locks again, while
    // the claim on "b" outlives the replaced counters.
    EXPECT_FALSE(Engine().GetAchievement("a")->IsUnlocked());
    EXPECT_TRUE(Engine().GetAchievement("b")->Data().IsClaimed);

    // Unreadable counters do not stop the start; play_song falls back to its InitValue.
    Profile().SetAchievementPropertiesValue("not json");
    Start();
    EXPECT_EQ(Engine().GetPropertyValue("play_song"), 0);
}

TEST_F(AchievementEngineTest, DailyResetOncePerCalendarDay)
{
    dates->now = At(2026, 3, 14, 23, 59);
    Start();  // no stored date: stored now, nothing reset
    Engine().LogAchievement("daily_play_song", 2, false);
    Engine().LogAchievement("play_song", 5, true);
    ASSERT_TRUE(Engine().GetAchievement("daily")->IsUnlocked());

    Start();  // same day
    EXPECT_TRUE(Engine().GetAchievement("daily")->IsUnlocked());

    // Only two minutes have passed, but midnight lies between them, so the calendar date decides
    // and not 24 hours.
    dates->now = At(2026, 3, 15, 0, 1);
    Start();
    EXPECT_FALSE(Engine().GetAchievement("daily")->IsUnlocked());
    EXPECT_EQ(Engine().GetPropertyValue("daily_play_song"), 0);
    EXPECT_TRUE(Engine().GetAchievement("a")->IsUnlocked());  // not a daily one

    engine::Prefs::SetString("daily_achievements", "garbage");
    Engine().SetPropertyValue("daily_play_song", 2);
    // Start reads the counters back from the profile, so the 2 has to be saved first or the check
    // below would not see it.
    Engine().SaveAchievementData();
    Start();
    // An unreadable date counts like a missing one: the daily counter is kept and a fresh date is
    // stored in its place.
    EXPECT_TRUE(Engine().GetAchievement("daily")->IsUnlocked());
    EXPECT_NE(engine::Prefs::GetString("daily_achievements"), "garbage");
}

TEST_F(AchievementEngineTest, ShippedFilesLoadAndAGameReloadStartsTheEngine)
{
    // Start is not called here, so the counts below also show that the reload itself initializes
    // the engine.
    Game().ReloadGame();
    EXPECT_EQ(Engine().AchievementsDic().size(), 5u);
    EXPECT_EQ(Engine().PropertiesDic().size(), 9u);
    EXPECT_EQ(Engine().GetAchievementData(AchievementTag::Daily).size(), 2u);
    for (auto* data : Engine().GetAchievementData())
        EXPECT_NE(Engine().GetAchievementProgressString(data->ID), std::nullopt) << data->ID;
}

} // namespace
} // namespace gamedata_test
