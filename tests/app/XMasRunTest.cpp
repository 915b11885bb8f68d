// The Christmas draw through the real executable: a joined player with
// candies and a stored bag draws at the claw machine, the egg reveals the
// prize, the claim uses it, and the prize is in the record after a restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "engine/json/JsonRecord.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "framework/ports/IDateSource.h"
#include "gamedata/model/UserDataModel.h"

namespace fs = std::filesystem;

namespace {

using tessiro::testing::ReadAll;

fs::path Temp(const std::string& name) { return tessiro::testing::TempPath("xmas", name); }

// The exit code; what the run printed goes to `log`.
int RunGame(const std::string& args, const fs::path& log) { return tessiro::testing::RunBinary(args, log.string()); }

// The store and the preferences of a data folder, as the game opens them.
bool UseDataFolder(const fs::path& data)
{
    engine::platform::SetDataFolder(data);
    engine::Prefs::Use(engine::PrefsStore::OpenFile(data / "prefs.json"));
    const auto& roots = engine::Resources::roots();
    return engine::SaveStore::ConfigureFromSettings(data, {roots.begin(), roots.end()});
}

// Screenshots go to XMAS_SHOT_DIR when it is set, else beside the data.
std::string Shot(const fs::path& root, const std::string& name)
{
    const char* dir = std::getenv("XMAS_SHOT_DIR");
    return ((dir ? fs::path(dir) : root) / name).string();
}

// A player past the first launch who has joined the Christmas event, which
// runs for 20 more days, with candies and a stored bag.
void SeedJoinedPlayer(int32_t candies, std::vector<Quofen::Tessiro::Rarity> bag)
{
    engine::Prefs::SetInt("first_time_join_game", 1);
    engine::Prefs::SetInt("event_xmas_tut_completed", 1);
    ASSERT_TRUE(engine::Prefs::Save());
    Quofen::UserDataModel seeded;
    seeded.IsTutorialSongCompleted = true;
    seeded.StarCollected = 6;
    seeded.AvatarID = 1;
    seeded.FrameID = 1;
    seeded.CandyCollected = candies;
    seeded.XMasRarities = std::move(bag);
    const Quofen::IDateSource dates;
    seeded.XMasEndTime = dates.Format(dates.Now() + std::chrono::days(20));
    ASSERT_TRUE(engine::SaveStore::SaveString("user_data", engine::json::ToText(seeded)));
}

std::optional<Quofen::UserDataModel> StoredRecord(const fs::path& data)
{
    if (!UseDataFolder(data))
        return std::nullopt;
    const auto text = engine::SaveStore::LoadString("user_data");
    return text ? engine::json::FromText<Quofen::UserDataModel>(*text) : std::nullopt;
}

void Forget(const fs::path& root)
{
    engine::SaveStore::UseMemory();
    engine::Prefs::Use(engine::PrefsStore::InMemory());
    fs::remove_all(root);
}

} // namespace

TEST(XMasRun, ADrawAtTheClawMachineIsRevealedClaimedAndKeptAcrossARestart)
{
    const fs::path root = Temp("draw");
    fs::remove_all(root);
    const fs::path data = root / "data";
    fs::create_directories(data);
    ASSERT_TRUE(UseDataFolder(data));

    // A joined player: the event runs for 20 more days, 9 candies, a bag
    // whose next rarity is Rare (a Christmas avatar).
    SeedJoinedPlayer(9, {Quofen::Tessiro::Rarity::Rare, Quofen::Tessiro::Rarity::Common});
    std::ofstream(root / "remote.json") << R"({"EventXMasEnable": true, "RequiredStarsForXMas": 3})";
    const std::string machine = Shot(root, "xmas-claw-machine.png");
    const std::string drawing = Shot(root, "xmas-claw-drawing.png");
    const std::string hook = Shot(root, "xmas-claw-hook.png");
    const std::string egg = Shot(root, "xmas-egg-open.png");
    const std::string reveal = Shot(root, "xmas-reward-reveal.png");
    const std::string daily = Shot(root, "xmas-daily-candy.png");
    // The daily candy gift comes first, on arrival.
    std::ofstream(root / "draw.txt") << "scene MenuHome 200\n"
                                        "gone AdSimFullScreen 10\n"  // a returning player's app-open ad closes first
                                        "waitfor ButtonFree 5\n"
                                        "wait 0.5\n"
                                        "screenshot " << daily << "\n"
                                        "tap ButtonFree\n"
                                        "gone ButtonFree 5\n"
                                        "tap ButtonXMasEvent\n"
                                        "waitfor ButtonGet 5\n"
                                        "wait 1\n"
                                        "screenshot " << machine << "\n"
                                        "tap ButtonGet\n"
                                        "wait 0.5\n"
                                        "screenshot " << drawing << "\n"
                                        "wait 1.2\n"
                                        "screenshot " << hook << "\n"
                                        "waitfor EggStage/Egg 10\n"
                                        "wait 1.0\n"
                                        "screenshot " << egg << "\n"
                                        "waitfor MainContent/ButtonClaimReward 10\n"
                                        "wait 0.6\n"
                                        "screenshot " << reveal << "\n"
                                        "tap MainContent/ButtonClaimReward\n"
                                        "gone MainContent/ButtonClaimReward 5\n"
                                        "quit\n";
    const std::string common = " --headless --seed 7 --frames 100000 --data-dir " + data.string() +
                               " --remote-config " + (root / "remote.json").string();
    ASSERT_EQ(RunGame(common + " --verbose --input-script " + (root / "draw.txt").string(), root / "draw.log"), 0)
        << ReadAll(root / "draw.log");

    // The restart reads the record the draw wrote.
    std::ofstream(root / "again.txt") << "scene MenuHome 200\nwaitfor ButtonXMasEvent 5\nquit\n";
    ASSERT_EQ(RunGame(common + " --input-script " + (root / "again.txt").string(), root / "again.log"), 0)
        << ReadAll(root / "again.log");

    const auto record = StoredRecord(data);
    ASSERT_TRUE(record);
    // 9, the daily 4, less the draw's 4.
    EXPECT_EQ(record->CandyCollected, 9);
    ASSERT_EQ(record->XMasRarities.size(), 1u);
    EXPECT_EQ(record->XMasRarities[0], Quofen::Tessiro::Rarity::Common);
    // The won avatar is unlocked and, claimed with USE, the one in use.
    EXPECT_NE(record->AvatarID, 1);
    EXPECT_NE(std::find(record->AvatarUnlocked.begin(), record->AvatarUnlocked.end(), record->AvatarID),
              record->AvatarUnlocked.end());
    EXPECT_EQ(record->XMasPendingCandy, 0);
    Forget(root);
}

// While the event runs, each star reached flies a candy to the game scene's
// board; the result screen adds the stars to the candies held.
TEST(XMasRun, StarsOfASongPlayedDuringTheEventBecomeCandies)
{
    const fs::path root = Temp("song");
    fs::remove_all(root);
    const fs::path data = root / "data";
    fs::create_directories(data);
    ASSERT_TRUE(UseDataFolder(data));
    SeedJoinedPlayer(2, {});
    std::ofstream(root / "remote.json") << R"({"EventXMasEnable": true})";
    const std::string board = Shot(root, "xmas-candy-board.png");
    std::ofstream(root / "song.txt") << "scene MainGame 200\n"
                                        "waitfor CandyBoard 200\n"
                                        "wait 0.9\n"
                                        "screenshot " << board << "\n";
    // An offscreen --song run ends on its result screen, which saves the candies.
    ASSERT_EQ(RunGame(" --headless --seed 7 --song 2 --autoplay --frames 200000 --data-dir " + data.string() +
                          " --remote-config " + (root / "remote.json").string() + " --input-script " +
                          (root / "song.txt").string(),
                      root / "song.log"),
              0)
        << ReadAll(root / "song.log");
    const auto record = StoredRecord(data);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->CandyCollected, 2 + 3);
    Forget(root);
}

// The way in: with the event switched on, choosing the home's Christmas look
// invites a player with 3 stars to the event; the tutorial's button opens the
// draw popup and the free gift, whose claim joins the event for 30 days.
TEST(XMasRun, ChoosingTheChristmasLookInvitesThePlayerAndTheGiftJoins)
{
    const fs::path root = Temp("join");
    fs::remove_all(root);
    const fs::path data = root / "data";
    fs::create_directories(data);
    ASSERT_TRUE(UseDataFolder(data));
    engine::Prefs::SetInt("first_time_join_game", 1);
    ASSERT_TRUE(engine::Prefs::Save());
    Quofen::UserDataModel seeded;
    seeded.IsTutorialSongCompleted = true;
    // Three stars (the total counts only stars of songs played).
    seeded.StarCollected = 3;
    seeded.ListMusicData = {{1, 120, 3}};
    seeded.AvatarID = 1;
    seeded.FrameID = 1;
    ASSERT_TRUE(engine::SaveStore::SaveString("user_data", engine::json::ToText(seeded)));
    std::ofstream(root / "remote.json") << R"({"EventXMasEnable": true})";
    const std::string tut = Shot(root, "xmas-tutorial.png");
    const std::string gift = Shot(root, "xmas-gift.png");
    std::ofstream(root / "join.txt") << "scene MenuHome 200\n"
                                        "gone AdSimFullScreen 10\n"  // a returning player's app-open ad closes first
                                        "tap ButtonXMasTheme 5\n"
                                        "waitfor ButtonContinueTut 5\n"
                                        "wait 0.5\n"
                                        "screenshot " << tut << "\n"
                                        "tap ButtonContinueTut\n"
                                        "waitfor ButtonClaimCandy 5\n"
                                        "wait 0.5\n"
                                        "screenshot " << gift << "\n"
                                        "tap ButtonClaimCandy\n"
                                        "gone ButtonClaimCandy 5\n"
                                        "waitfor ButtonGet 5\n"
                                        "quit\n";
    const Quofen::IDateSource dates;
    const auto before = dates.Now();
    ASSERT_EQ(RunGame(" --headless --frames 100000 --data-dir " + data.string() + " --remote-config " +
                          (root / "remote.json").string() + " --input-script " + (root / "join.txt").string(),
                      root / "join.log"),
              0)
        << ReadAll(root / "join.log");
    const auto record = StoredRecord(data);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->CandyCollected, 4);
    const auto end = dates.Parse(record->XMasEndTime);
    ASSERT_TRUE(end) << record->XMasEndTime;
    EXPECT_GE(*end, before + std::chrono::days(30));
    EXPECT_LE(*end, dates.Now() + std::chrono::days(30));
    EXPECT_EQ(engine::Prefs::GetInt("event_xmas_tut_completed", 0), 1);
    Forget(root);
}
