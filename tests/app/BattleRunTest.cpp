// Battles between real processes of the game, through a room service on
// loopback: two players matched into one room, one battle played to its
// result by two players and by one player against the bot, two players who
// chat, re-duel (pressed at once, then on an invitation) and play again with
// their points on the game-server stand-in's battle board, and a server that
// dies while the lobby waits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "BinaryRun.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "server/gameserver/GameServerStandIn.h"
#include "server/rooms/RoomServer.h"

namespace fs = std::filesystem;

namespace {

using tessiro::testing::ReadAll;

std::string Temp(const std::string& name) { return tessiro::testing::TempPath("battle", name); }

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A player's data folder past the first launch (no tutorial), and the
// remote switch that turns battles on.
struct Player {
    explicit Player(const std::string& name) : data(Temp(name)), log(Temp(name + ".log")) {
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data + "/prefs.json") << R"({"first_time_join_game": 1})";
    }
    ~Player() {
        fs::remove_all(data);
        fs::remove(log);
    }
    std::string Command(const std::string& url, const std::string& remote, int frames,
                        const std::string& extra = "", int seconds = 120) const {
        return "timeout " + std::to_string(seconds) + " " + std::string(TESSIRO_BINARY) + " --headless --verbose --battle Amateur --rooms-url " +
               url + " --remote-config " + remote + " --frames " + std::to_string(frames) + " --data-dir " + data +
               " " + extra + " > " + log + " 2>&1";
    }
    // The stored battle the result screen settles from.
    std::string BattleStats() const {
        const std::string prefs = ReadAll(data + "/prefs.json");
        const auto at = prefs.find("\"BattleStats\"");
        return at == std::string::npos ? std::string() : prefs.substr(at, prefs.find('\n', at) - at);
    }
    std::string Analytics() const { return ReadAll(data + "/analytics_events.jsonl"); }
    std::string data, log;
};

class BattleRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start(0));
        std::ofstream(remote) << R"({"IsEnableBattleOnline": true})";
    }
    void TearDown() override {
        server.Stop();
        fs::remove(remote);
    }
    testsrv::RoomServer server;
    std::string remote = Temp("remote.json");
};

TEST_F(BattleRun, TwoGamesMatchInOneModeLoadTheSameSongAndStartOnceEach) {
    Player a("a"), b("b");
    // Both run at the wall clock's pace; 20 s covers start-up, matching and
    // the song load even under the sanitizer on a loaded machine (10 s did
    // not: a run ended with the master still waiting for the other's ready).
    const std::string both = a.Command(server.Url(), remote, 1200) + " & " + b.Command(server.Url(), remote, 1200) + " & wait";
    ASSERT_EQ(std::system(both.c_str()), 0);
    const std::string logA = ReadAll(a.log), logB = ReadAll(b.log);
    for (const std::string* log : {&logA, &logB}) {
        EXPECT_EQ(Count(*log, "battle starts on song"), 1) << *log;
        EXPECT_NE(log->find("The run ends on scene MainGame"), std::string::npos) << *log;
    }
    const auto song = [](const std::string& log) {
        const auto at = log.find("battle starts on song ");
        return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
    };
    EXPECT_EQ(song(logA), song(logB));
    EXPECT_EQ(Count(logA, "as master") + Count(logB, "as master"), 1);
    for (const Player* p : {&a, &b}) {
        const std::string events = p->Analytics();
        EXPECT_EQ(Count(events, R"("name":"online_open_scene","params":{"id":"Amateur"})"), 1) << events;
        EXPECT_EQ(Count(events, R"("name":"online_find_success","params":{"id":"Amateur"})"), 1) << events;
        EXPECT_EQ(Count(events, R"("name":"online_find_bot")"), 0) << events;
        EXPECT_EQ(Count(events, R"("name":"online_find_failed")"), 0) << events;
    }
}

// The score a log's "the local game ends at N" line gives (-1 without one).
int EndScore(const std::string& log) {
    const std::string what = "the local game ends at ";
    const auto at = log.find(what);
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + what.size());
}

TEST_F(BattleRun, TwoGamesPlayOneBattleToItsResult) {
    // A stops pressing at 20 and ends on the miss; B plays on, passes A's
    // final score, and the already-won rule ends its battle.
    Player a("play-a"), b("play-b");
    const std::string both = a.Command(server.Url(), remote, 2100, "--autoplay --autoplay-miss-at 20") + " & " +
                             b.Command(server.Url(), remote, 2100, "--autoplay --autoplay-miss-at 400") + " & wait";
    ASSERT_EQ(std::system(both.c_str()), 0);
    const std::string logA = ReadAll(a.log), logB = ReadAll(b.log);
    for (const std::string* log : {&logA, &logB}) {
        EXPECT_EQ(Count(*log, "play starts"), 1) << *log;
        EXPECT_NE(log->find("The run ends on scene BattleResult"), std::string::npos) << *log;
        EXPECT_EQ(Count(*log, "to the battle result"), 1) << *log;
    }
    const int endA = EndScore(logA), endB = EndScore(logB);
    // The built-in player stops on the score shown, which counts hold
    // bonuses; the battle's score does not (they update the digits only),
    // so on a song with holds A ends a few points under 20.
    EXPECT_GE(endA, 12);
    EXPECT_LT(endA, 24);
    EXPECT_GT(endB, endA);
    EXPECT_NE(logB.find("the finished opponent is passed"), std::string::npos) << logB;
    // Each stored the other's score as it arrived: B holds A's final one.
    EXPECT_NE(b.BattleStats().find("\\\"Score\\\":" + std::to_string(endA) + ",\\\"IsFinished\\\":true"),
              std::string::npos) << b.BattleStats();
    // A holds B as its opponent; which of B's scores reached A before A's
    // short game ended depends on how far B's start lagged (seconds, on a
    // loaded machine), so only B's record is checked there.
    EXPECT_EQ(Count(a.BattleStats(), "\\\"Name\\\":"), 2) << a.BattleStats();
    // Both result screens settle the same battle: 3 points for A, 10 for B, once each.
    EXPECT_EQ(Count(logA, "[BattleResultManager] +3 battle points\n"), 1) << logA;
    EXPECT_EQ(Count(logB, "[BattleResultManager] +10 battle points (won)"), 1) << logB;
    for (const std::string* log : {&logA, &logB}) EXPECT_EQ(Count(*log, "battle points"), 1) << *log;
    for (const Player* p : {&a, &b})
        EXPECT_EQ(Count(p->Analytics(), R"("name":"online_open_result","params":{"id":"Amateur"})"), 1);
}

TEST_F(BattleRun, ASingleGameFallsBackToTheBotAndFinishes) {
    Player a("bot");
    // 29 s of matching, 6.5 s of intro and countdown, then play to the miss.
    ASSERT_EQ(std::system(a.Command(server.Url(), remote, 3300, "--autoplay --autoplay-miss-at 20 --seed 5").c_str()), 0);
    const std::string log = ReadAll(a.log), events = a.Analytics();
    EXPECT_EQ(Count(events, R"("name":"online_find_bot")"), 1) << events;
    EXPECT_EQ(Count(events, R"("name":"online_open_game","params":{"id":"Amateur"})"), 1) << events;
    EXPECT_GE(EndScore(log), 20) << log;
    EXPECT_NE(log.find("The run ends on scene BattleResult"), std::string::npos) << log;
    EXPECT_NE(a.BattleStats().find("Guest_"), std::string::npos) << a.BattleStats();
    EXPECT_EQ(Count(log, "[BattleResultManager] +"), 1) << log;
}

// The "battle starts on song N" lines of a log, in order.
std::vector<std::string> Starts(const std::string& log) {
    std::vector<std::string> out;
    const std::string what = "battle starts on song ";
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + what.size()))
        out.push_back(log.substr(at, log.find('\n', at) - at));
    return out;
}

bool WaitFor(const std::function<bool()>& done, int seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(BattleRun, TwoGamesChatPressReduelAtOnceThenReduelOnAnInvitationWithTheirPointsOnTheBattleBoard) {
    // The game server, speaking with the keys the game ships with.
    const auto backend = nlohmann::json::parse(*engine::Resources::LoadText("Settings/Backend"));
    testsrv::gameserver::StandInSettings settings;
    settings.ServerKey = backend.at("serverKey").get<std::string>();
    settings.HttpKey = backend.at("httpKey").get<std::string>();
    settings.DatabasePath = Temp("gameserver.db");
    fs::remove(settings.DatabasePath);
    testsrv::gameserver::GameServerStandIn gameServer(settings);
    ASSERT_TRUE(gameServer.Start());
    const std::string boards = Temp("remote-boards.json");
    // No interstitial over the result screens: the presses below are timed
    // to the results, not to an ad's close.
    std::ofstream(boards) << R"({"IsEnableBattleOnline": true, "LeaderboardEnable": true,)"
                          << R"( "InterstitialFirstTimeShow": 100000})";

    // Both past 5 stars (the battle board's gate) and past their first battle's popup.
    Player a("reduel-a"), b("reduel-b");
    for (const Player* p : {&a, &b}) {
        std::ofstream(p->data + "/prefs.json") << R"({"first_time_join_game": 1, "is_finish_first_battle": 1})";
        ASSERT_TRUE(engine::SaveStore::ConfigureFromSettings(p->data, {engine::Resources::roots().begin(),
                                                                      engine::Resources::roots().end()}));
        ASSERT_TRUE(engine::SaveStore::SaveString("user_data", R"({"StarCollected":15,"ListMusicData":[)"
            R"({"SongID":1,"HighScore":120,"HighStar":3},{"SongID":2,"HighScore":120,"HighStar":3},)"
            R"({"SongID":3,"HighScore":120,"HighStar":3},{"SongID":4,"HighScore":120,"HighStar":3},)"
            R"({"SongID":5,"HighScore":120,"HighStar":3}]})"));
    }
    engine::SaveStore::UseMemory();

    // A chats, then both press Re-Duel a few seconds after their results
    // settle; after the second battle A asks and B agrees; the third
    // battle's result ends each run.
    const char* shots = std::getenv("TESSIRO_SHOT_DIR");
    auto shot = [&](const std::string& name) {
        return shots ? "screenshot " + (fs::path(shots) / name).string() + "\n" : std::string();
    };
    const std::string settled = "scene BattleResult 150\nwait 0.5\nwaitfor TitleResult 90\n";
    const std::string scriptA = Temp("a.script"), scriptB = Temp("b.script");
    std::ofstream(scriptA) << settled << "wait 1\n" << shot("battle_result_reduel.png")
                           << "tap ButtonChat\nwaitfor ViewSentences\nwait 0.5\n"
                           << shot("chat_popup_sentences.png") << "tap TabEmoji\nwait 0.5\n"
                           << shot("chat_popup_emoji.png") << "tap ViewEmoji/UIEmojiItem\nwait 0.6\n"
                           << shot("battle_result_chat_bubble.png") << "wait 3\ntap ButtonReduel\nwait 0.5\n"
                           << shot("reduel_lobby.png") << "scene MainGame 60\n" << settled
                           << "wait 2\ntap ButtonReduel\nscene MainGame 60\n" << settled << "wait 1\nquit\n";
    // After the second battle B answers A's invitation.
    std::ofstream(scriptB) << settled << "wait 6\ntap ButtonReduel\nscene MainGame 60\n" << settled
                           << "waitfor ButtonConfirm 30\nwait 0.5\n" << shot("reduel_invitation.png")
                           << "tap ButtonConfirm\nscene MainGame 60\n" << settled << "wait 1\nquit\n";
    const std::string url = gameServer.BaseUrl() + "/";
    const std::string extra = " --gameserver-url " + url + " --input-script ";
    std::thread runA([&] {
        std::system(a.Command(server.Url(), boards, 18000, "--autoplay --autoplay-miss-at 40" + extra + scriptA, 240).c_str());
    });
    std::thread runB([&] {
        std::system(b.Command(server.Url(), boards, 18000, "--autoplay --autoplay-miss-at 400" + extra + scriptB, 240).c_str());
    });
    // Once both results are settled, neither hears the other's request
    // before it has made its own: the relays wait until both have asked
    // (request, ready withdrawn, song id and ready for it: 8 relays each; 16
    // held can only be both, even with A's chat message among them).
    const bool bothSettled = WaitFor([&] {
        return Count(ReadAll(a.log), "battle points") == 1 && Count(ReadAll(b.log), "battle points") == 1;
    }, 150);
    if (bothSettled) {
        server.HoldRelays(true);
        EXPECT_TRUE(WaitFor([&] { return server.HeldCount() >= 16; }, 30)) << server.HeldCount();
        server.ReleaseHeld();
        server.HoldRelays(false);
    }
    runA.join();
    runB.join();
    const std::string logA = ReadAll(a.log), logB = ReadAll(b.log);
    ASSERT_TRUE(bothSettled) << logA << logB;
    for (const std::string* log : {&logA, &logB}) {
        EXPECT_NE(log->find("The run ends on scene BattleResult"), std::string::npos) << *log;
        EXPECT_EQ(Count(*log, "battle points"), 3) << *log;
    }
    EXPECT_EQ(Count(logA, "re-duel asked on song"), 2) << logA;
    EXPECT_EQ(Count(logB, "re-duel asked on song"), 1) << logB;
    EXPECT_EQ(Count(logB, "re-duel accepted on song"), 1) << logB;
    // One song for both, each time.
    const auto startsA = Starts(logA), startsB = Starts(logB);
    ASSERT_EQ(startsA.size(), 3u) << logA;
    ASSERT_EQ(startsB.size(), 3u) << logB;
    EXPECT_EQ(startsA, startsB);
    // Three battles: 3 each time for A, 10 for B.
    EXPECT_EQ(Count(logA, "[BattleResultManager] +3 battle points\n"), 3) << logA;
    EXPECT_EQ(Count(logB, "[BattleResultManager] +10 battle points (won)"), 3) << logB;
    // The game server's board holds each player's points of the mode.
    std::vector<int64_t> scores;
    for (const auto& record : gameServer.Database().ReadRecords("leaderboard_ranking_Amateur", 10, 0, std::nullopt))
        scores.push_back(record.Score);
    EXPECT_EQ(scores, (std::vector<int64_t>{30, 9}));
    gameServer.Stop();
    for (const std::string& f : {boards, scriptA, scriptB, settings.DatabasePath}) fs::remove(f);
}

TEST_F(BattleRun, TheServerKilledWhileTheLobbyIsOpenGivesMatchingFailed) {
    Player a("alone");
    std::thread run([&] { std::system(a.Command(server.Url(), remote, 420).c_str()); });
    // Once the game waits in its room, the service goes away.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (server.Stats().Rooms == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.Stats().Rooms, 1);
    server.Stop();
    run.join();
    const std::string log = ReadAll(a.log), events = a.Analytics();
    EXPECT_NE(log.find("disconnected: DisconnectByServerLogic"), std::string::npos) << log;
    EXPECT_EQ(Count(events, R"("name":"online_find_failed","params":{"id":"Amateur","reason":"server_cant_join"})"), 1)
        << events;
    EXPECT_EQ(Count(events, R"("name":"online_find_bot")"), 0) << events;
    EXPECT_EQ(Count(log, "battle starts on song"), 0) << log;
}

}  // namespace
