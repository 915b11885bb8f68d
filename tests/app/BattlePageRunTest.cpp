// The BATTLE tab through the binary, pressed as a player would with an
// input script against the room service on loopback: a player past 5 stars
// opens the page, presses BATTLE and waits in the lobby in the mode's room;
// below 5 stars the page is locked and the press starts nothing. (The
// lobby's road on to a battle is the matching tests'.)
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BinaryRun.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "server/rooms/RoomServer.h"

namespace fs = std::filesystem;

namespace {

using tessiro::testing::ReadAll;
using tessiro::testing::RunBinary;

std::string Temp(const std::string& name) { return tessiro::testing::TempPath("battlepage", name); }

// A returning player (no tutorial) with `stars` collected, 3 on the first
// song and the rest on the second.
void SeedPlayer(const std::string& data, int stars) {
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data + "/prefs.json") << R"({"first_time_join_game": 1})";
    const auto& roots = engine::Resources::roots();
    ASSERT_TRUE(engine::SaveStore::ConfigureFromSettings(data, {roots.begin(), roots.end()}));
    const std::string record = "{\"StarCollected\":" + std::to_string(stars) +
                               ",\"ListMusicData\":[{\"SongID\":1,\"HighScore\":120,\"HighStar\":3},"
                               "{\"SongID\":2,\"HighScore\":90,\"HighStar\":" + std::to_string(stars - 3) + "}]}";
    ASSERT_TRUE(engine::SaveStore::SaveString("user_data", record));
    engine::SaveStore::UseMemory();
}

class BattlePageRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start(0));
        std::ofstream(remote) << R"({"IsEnableBattleOnline": true})";
    }
    void TearDown() override {
        server.Stop();
        for (const auto& f : {remote, script, log}) fs::remove(f);
        fs::remove_all(data);
    }
    int RunScript(const std::string& steps) {
        std::ofstream(script) << steps;
        return RunBinary("--headless --frames 100000 --data-dir " + data +
                       " --rooms-url " + server.Url() + " --remote-config " + remote + " --input-script " + script,
                   log);
    }
    std::string Analytics() const { return ReadAll(data + "/analytics_events.jsonl"); }

    testsrv::RoomServer server;
    std::string data = Temp("data"), remote = Temp("remote.json"), script = Temp("script.txt"), log = Temp("log.txt");
};

}  // namespace

TEST_F(BattlePageRun, WithFiveStarsTheBattleTabStartsMatchingInTheModesRoom) {
    SeedPlayer(data, 5);
    ASSERT_EQ(RunScript("scene MenuHome 60\n"
                        "gone AdSimFullScreen 10\n"  // a returning player's app-open ad closes first
                        "tap BoardNavigation/Items/Item3\n"
                        "waitfor UI_PopUp_BattleOnline 3\n"
                        "tap ButtonBattle\n"
                        "waitfor UI_PopUp_Lobby 5\n"
                        "wait 0.5\n"
                        "quit\n"),
              0)
        << ReadAll(log);
    const std::string events = Analytics();
    EXPECT_NE(events.find("online_open_tab"), std::string::npos);
    EXPECT_NE(events.find(R"("name":"online_open_scene","params":{"id":"Amateur"})"), std::string::npos) << events;
}

TEST_F(BattlePageRun, BelowFiveStarsThePageIsLockedAndTheBattleButtonStartsNothing) {
    SeedPlayer(data, 4);
    ASSERT_EQ(RunScript("scene MenuHome 60\n"
                        "gone AdSimFullScreen 10\n"  // a returning player's app-open ad closes first
                        "tap BoardNavigation/Items/Item3\n"
                        "waitfor UI_PopUp_BattleOnline/Locked 3\n"
                        "tap ButtonBattle 1\n"
                        "wait 2\n"
                        "quit\n"),
              0)
        << ReadAll(log);
    const std::string events = Analytics();
    EXPECT_NE(events.find("online_open_tab"), std::string::npos);
    EXPECT_EQ(events.find("online_open_scene"), std::string::npos);
}
