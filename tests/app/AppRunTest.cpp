// Runs the real executable the way a player or CI would.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "BinaryRun.h"
#include "app/CommandLineFlags.h"
#include "engine/save/SaveStore.h"
#include "server/storage/StaticFileServer.h"

namespace fs = std::filesystem;

namespace {
std::string TempPath(const std::string& name) { return tessiro::testing::TempPath("app", name); }

int RunTessiro(const std::string& args) { return tessiro::testing::RunBinary(args); }

struct Png {
    int width = 0, height = 0;
    size_t distinctColours = 0;
};

Png ReadPng(const std::string& path) {
    Png out;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    out.width = rgba->w;
    out.height = rgba->h;
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 7)
        for (int x = 0; x < rgba->w; x += 7)
            colours.insert(*reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4));
    out.distinctColours = colours.size();
    SDL_FreeSurface(rgba);
    return out;
}
}  // namespace

TEST(App, HelpExitsCleanly) { EXPECT_EQ(RunTessiro("--help"), 0); }

TEST(App, BadNumberIsAClearErrorNotACrash) { EXPECT_EQ(RunTessiro("--headless --frames lots"), 2); }

TEST(App, HeadlessRunWritesANonBlankScreenshot) {
    std::string png = TempPath("headless.png");
    std::string data = TempPath("data");
    ASSERT_EQ(RunTessiro("--headless --frames 60 --screenshot " + png + " --data-dir " + data), 0);
    Png img = ReadPng(png);
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    EXPECT_GT(img.distinctColours, 1u);
    fs::remove(png);
    fs::remove_all(data);
}

TEST(App, WindowRunUnderAVirtualDisplayMatchesTheHeadlessSize) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) FAIL() << "xvfb-run is missing (scripts/install-deps.sh installs it)";
    std::string png = TempPath("window.png");
    std::string data = TempPath("wdata");
    // -a picks a free display number; the software renderer is fine here.
    // The X and GL client libraries keep allocations until exit that the leak
    // checker of the sanitizer build reports; they are not ours.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x1000x24' " + std::string(TESSIRO_BINARY) + " --frames 60 --screenshot " +
                      png + " --data-dir " + data + " > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Png img = ReadPng(png);
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    EXPECT_GT(img.distinctColours, 1u);
    fs::remove(png);
    fs::remove_all(data);
}

namespace {
// Runs the binary and returns what it printed (stdout and stderr).
std::string RunTessiroOutput(const std::string& args, const std::string& env = "") {
    std::string out = TempPath("out.txt");
    std::string cmd = env + " timeout 120 " + std::string(TESSIRO_BINARY) + " " + args + " > " + out + " 2>&1";
    (void)std::system(cmd.c_str());
    std::FILE* f = std::fopen(out.c_str(), "rb");
    std::string text;
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    fs::remove(out);
    return text;
}
}  // namespace

TEST(App, AutoplayPlaysABundledSongToThreeStarsAndEnds) {
    std::string data = TempPath("auto");
    std::string out = RunTessiroOutput("--headless --song 2 --autoplay --frames 200000 --data-dir " + data);
    EXPECT_NE(out.find("game over: score"), std::string::npos) << out;
    EXPECT_NE(out.find("stars 3"), std::string::npos) << out;
    fs::remove_all(data);
}

TEST(App, StartUpLogsTheBuiltInCatalogue) {
    std::string data = TempPath("cat");
    std::string out = RunTessiroOutput("--headless --verbose --frames 10 --data-dir " + data);
    EXPECT_NE(out.find("catalogue ListSongServers (built in), 12 songs"), std::string::npos) << out;
    fs::remove_all(data);
}

// A first launch (the tutorial song) and the next one are quiet: every line
// a warning or an error prints is something to look at.
TEST(App, NormalLaunchesLogNoWarning) {
    std::string data = TempPath("quiet");
    for (const char* run : {"first", "second"}) {
        const std::string out = RunTessiroOutput("--headless --verbose --frames 600 --data-dir " + data);
        EXPECT_NE(out.find("catalogue ListSongServers"), std::string::npos) << run << "\n" << out;
        const std::string lines = "\n" + out;
        EXPECT_EQ(lines.find("\nW "), std::string::npos) << run << "\n" << out;
        EXPECT_EQ(lines.find("\nE "), std::string::npos) << run << "\n" << out;
    }
    fs::remove_all(data);
}

TEST(App, NewerCatalogueOnTheStorageServerIsDownloadedAndUsedOffline) {
    // A storage server with a newer data version and a smaller catalogue.
    testsrv::StaticFileServer server;
    ASSERT_TRUE(server.Start());
    server.SetFile("/GameConfigVersion.json", R"({"Version": 50, "VersionSongServes": 50})");
    server.SetFile("/ListSongServers.json",
                   R"({"Version": 50, "MinVersionSupport": 0, "ListSongNormal": [], "ListSong": [)"
                   R"({"ID": 1, "Name": "Ode to Joy", "SongNameDownload": "ode_to_joy", "Difficult": 0, "IsLocal": true},)"
                   R"({"ID": 2, "Name": "Twinkle", "SongNameDownload": "twinkle_twinkle_little_star", "Difficult": 0, "IsLocal": true}]})");
    // The address comes from the environment or from the command line; the
    // flag wins over a stale environment.
    const std::string data = TempPath("download");
    const std::string viaFlag = TempPath("download-flag");
    std::string first = RunTessiroOutput("--headless --verbose --frames 20000 --data-dir " + data,
                                         "TESSIRO_STORAGE_URL=" + server.BaseUrl());
    EXPECT_NE(first.find("(downloaded), 2 songs"), std::string::npos) << first;
    std::string flagged = RunTessiroOutput("--headless --verbose --frames 20000 --data-dir " + viaFlag +
                                               " --storage-url " + server.BaseUrl(),
                                           "TESSIRO_STORAGE_URL=http://127.0.0.1:1");
    EXPECT_NE(flagged.find("(downloaded), 2 songs"), std::string::npos) << flagged;
    server.Stop();
    std::string second = RunTessiroOutput("--headless --verbose --frames 10 --data-dir " + data);
    EXPECT_NE(second.find("(stored), 2 songs"), std::string::npos) << second;
    fs::remove_all(data);
    fs::remove_all(viaFlag);
}

TEST(App, CommandLineRefusesWhatItCannotUseWithExitCodeTwo) {
    struct Case {
        std::string args, message;
    };
    const Case cases[] = {
        {"--headless --fast", "unknown flag --fast"},
        {"--headless --frames -1", "--frames: -1 is out of range"},
        {"--headless --frames 10 --song abc", "--song: 'abc' is not a whole number"},
        {"--headless --frames 10 --song 4294967298", "--song: 4294967298 is out of range"},
        {"--headless --frames 10 --data-dir=", "--data-dir needs a value that is not empty"},
        {"--headless --frames 10 --data-dir ''", "--data-dir needs a value that is not empty"},
        {"--headless --frames 10 --song 999", "song 999 cannot be played"},
        {"--headless --frames 10 --storage-url ftp://host", "--storage-url: 'ftp://host' is not an http"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string out = RunTessiroOutput("--data-dir " + TempPath("refused") + " " + c.args);
        EXPECT_NE(out.find("tessiro: " + c.message), std::string::npos) << out;
        EXPECT_EQ(RunTessiro(c.args), 2);
    }
    fs::remove_all(TempPath("refused"));
}

TEST(App, SongFromTheCommandLineStartsUpFirstAndSavesItsResult) {
    const std::string data = TempPath("songsave");
    fs::remove_all(data);
    const std::string out = RunTessiroOutput("--headless --song 2 --autoplay --frames 200000 --data-dir " + data);
    EXPECT_NE(out.find("game over: score"), std::string::npos) << out;
    // The record was loaded (made, on this first start) and holds the result.
    engine::SaveStore::ConfigureFromSettings(data, {TESSIRO_ASSETS_DIR});
    const auto record = engine::SaveStore::LoadJson("user_data");
    ASSERT_TRUE(record.has_value()) << out;
    bool found = false;
    for (const auto& song : (*record)["ListMusicData"])
        if (song["SongID"] == 2) found = song["HighStar"] == 3 && song["HighScore"].get<int>() > 0;
    EXPECT_TRUE(found) << record->dump();
    EXPECT_EQ((*record)["StarCollected"], 3);
    engine::SaveStore::UseMemory();
    fs::remove_all(data);
}

TEST(App, ARecordThatCannotBeOpenedIsKeptAndTheHeadlessRunEndsAsAFailure) {
    const std::string data = TempPath("locked");
    fs::remove_all(data);
    fs::create_directories(fs::path(data) / "user_data");
    { std::ofstream(fs::path(data) / "user_data" / "inside") << "theirs"; }
    const std::string out = RunTessiroOutput("--headless --frames 120 --data-dir " + data);
    EXPECT_NE(out.find("tessiro: progress could not be saved"), std::string::npos) << out;
    EXPECT_EQ(RunTessiro("--headless --frames 120 --data-dir " + data), 3);
    EXPECT_TRUE(fs::is_directory(fs::path(data) / "user_data"));
    EXPECT_TRUE(fs::exists(fs::path(data) / "user_data" / "inside"));
    // A run whose saves work ends as a success.
    fs::remove_all(fs::path(data) / "user_data");
    EXPECT_EQ(RunTessiro("--headless --frames 120 --data-dir " + data), 0);
    fs::remove_all(data);
}

TEST(App, HelpListsEveryFlag) {
    const std::string out = RunTessiroOutput("--help");
    for (const auto& flag : tessiro::app::CommandLineFlags())
        EXPECT_NE(out.find("--" + std::string(flag.Name) + " "), std::string::npos) << flag.Name << "\n" << out;
}

TEST(App, FreshAutoplayRunGoesThroughTheTutorialToHomeWithItsStarsSaved) {
    // The simulated ad network fills every interstitial; the remote times say
    // whether one may come after the first result.
    const std::string remote = TempPath("remote.json");
    std::FILE* f = std::fopen(remote.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(R"({"InterstitialFirstTimeShow": 0})", f);
    std::fclose(f);
    struct Case {
        std::string extra;
        bool adBreak;
    };
    for (const Case& c : {Case{"", false}, Case{"--remote-config " + remote, true}}) {
        SCOPED_TRACE(c.extra);
        const std::string data = TempPath("fresh");
        fs::remove_all(data);
        const std::string out =
            RunTessiroOutput("--headless --autoplay --verbose --frames 7200 --data-dir " + data + " " + c.extra);
        EXPECT_NE(out.find("The run ends on scene MenuHome"), std::string::npos) << out;
        EXPECT_EQ(out.find("interstitial shown for result") != std::string::npos, c.adBreak) << out;
        engine::SaveStore::ConfigureFromSettings(data, {TESSIRO_ASSETS_DIR});
        const auto record = engine::SaveStore::LoadJson("user_data");
        ASSERT_TRUE(record.has_value()) << out;
        EXPECT_TRUE((*record)["IsTutorialSongCompleted"].get<bool>()) << record->dump();
        EXPECT_GT((*record)["StarCollected"].get<int>(), 0) << record->dump();
        // The shown interstitial counts among the first days' ads, saved at once.
        EXPECT_EQ((*record)["D7_AdsCount"].get<int>(), c.adBreak ? 1 : 0) << record->dump();
        engine::SaveStore::UseMemory();
        fs::remove_all(data);
    }
    fs::remove(remote);
}

TEST(App, ShippedContentIsDownloadedPlayedAndKeptForOfflineRuns) {
    // The built content folder as the storage server serves it: a newer
    // catalogue and songs the game does not bundle.
    const fs::path content = TESSIRO_CONTENT_DIR;
    ASSERT_TRUE(fs::exists(content / "Music" / "auld_lang_syne.ogg"));
    EXPECT_FALSE(fs::exists(fs::path(TESSIRO_GENERATED_ASSETS_DIR) / "Music" / "auld_lang_syne.ogg"));
    testsrv::StaticFileServer server(content);
    ASSERT_TRUE(server.Start());
    const std::string data = TempPath("content");
    fs::remove_all(data);
    const std::string storage = " --storage-url " + server.BaseUrl();

    // A first launch fetches the newer catalogue while the tutorial plays.
    const std::string first = RunTessiroOutput("--headless --autoplay --verbose --frames 7200 --data-dir " + data + storage);
    EXPECT_NE(first.find("(downloaded), 14 songs"), std::string::npos) << first;
    // A song only that catalogue lists downloads and plays to its end.
    const std::string second =
        RunTessiroOutput("--headless --song 13 --autoplay --verbose --frames 200000 --data-dir " + data + storage);
    EXPECT_NE(second.find("game over: score"), std::string::npos) << second;
    EXPECT_NE(second.find("stars 3"), std::string::npos) << second;
    EXPECT_EQ(server.RequestCount("/Music/auld_lang_syne.ogg"), 1);
    server.Stop();

    // Without the server the stored catalogue and the downloaded song serve.
    const std::string offline =
        RunTessiroOutput("--headless --song 13 --autoplay --verbose --frames 200000 --data-dir " + data + storage);
    EXPECT_NE(offline.find("(stored), 14 songs"), std::string::npos) << offline;
    EXPECT_NE(offline.find("stars 3"), std::string::npos) << offline;
    // A listed song never downloaded cannot load offline: the scripted run
    // ends at once and says so in its exit code, instead of waiting on the
    // failure panel and ending as if it had played.
    EXPECT_EQ(RunTessiro("--headless --song 14 --autoplay --frames 200000 --data-dir " + data + storage), 4);
    // A bundled song plays with no server at all.
    EXPECT_EQ(RunTessiro("--headless --song 2 --autoplay --frames 200000 --data-dir " + TempPath("content-none")), 0);
    fs::remove_all(data);
    fs::remove_all(TempPath("content-none"));
}

namespace {
std::string WriteScript(const std::string& name, const std::string& steps) {
    const std::string path = TempPath(name);
    std::ofstream(path) << steps;
    return path;
}

// RGB of one screenshot pixel, counted from the top-left.
uint32_t PixelAt(const std::string& png, int x, int y) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const uint32_t rgb = (p[0] << 16) | (p[1] << 8) | p[2];
    SDL_FreeSurface(rgba);
    return rgb;
}
}  // namespace

// A script walks the home screen as a player would: the first launch plays
// the tutorial by itself and lands home, then the bar's RANK and SEARCH
// items open their pages, each covering the home page under it.
TEST(App, AnInputScriptPressesThroughTheHomeScreen) {
    const std::string data = TempPath("script-data");
    const std::string shot = TempPath("script-search.png");
    const std::string script = WriteScript("walk.txt", "scene MenuHome 200\n"
                                                       "screenshot " + shot + ".home.png\n"
                                                       "tap BoardNavigation/Items/Item1\n"
                                                       "waitfor UI_PopUp_LeaderBoard 3\n"
                                                       "tap Items/Item4\n"
                                                       "waitfor InputSearch 3\n"
                                                       "wait 1\n"
                                                       "screenshot " + shot + "\n"
                                                       "quit\n");
    ASSERT_EQ(RunTessiro("--headless --autoplay --frames 100000 --data-dir " + data + " --input-script " + script), 0);
    // The home list's first card is white; on the search page that spot is
    // the page's dark background.
    const uint32_t card = PixelAt(shot + ".home.png", 60, 300);
    EXPECT_GT((card >> 16) & 0xFF, 0xE0u) << std::hex << card;
    const uint32_t covered = PixelAt(shot, 60, 300);
    EXPECT_LT((covered >> 16) & 0xFF, 0x80u) << std::hex << covered;
    fs::remove_all(data);
    for (const auto& f : {shot, shot + ".home.png", script}) fs::remove(f);
}

static std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The SHOP page as a player uses it: the second theme is previewed, unlocked
// by a rewarded ad (the installed ads stand-in grants it) and played, so the
// game scene is drawn in its night sky.
TEST(App, TheShopSellsAThemeForAnAdAndTheSongPlaysInIt) {
    const std::string data = TempPath("shop-data");
    const std::string shot = TempPath("shop-night.png");
    const std::string script = WriteScript("shop.txt", "scene MenuHome 200\n"
                                                       "tap BoardNavigation/Items/Item0\n"
                                                       "waitfor UI_PopUp_ShopTheme 3\n"
                                                       "tap Themes/Content/Theme1\n"
                                                       "waitfor TabThemesContent/ButtonUnlockAds 3\n"
                                                       "tap TabThemesContent/ButtonUnlockAds\n"
                                                       // the simulated rewarded ad runs its 15 s
                                                       "tap TabThemesContent/ButtonPlay 30\n"
                                                       "scene MainGame 30\n"
                                                       "wait 2\n"
                                                       "screenshot " + shot + "\n"
                                                       "quit\n");
    ASSERT_EQ(RunTessiro("--headless --autoplay --frames 100000 --data-dir " + data + " --input-script " + script), 0);
    EXPECT_NE(ReadText(data + "/prefs.json").find("\"zd_curent_themes_ingame\": 1"), std::string::npos);
    // The night theme's ground is navy where the classic one is white.
    const uint32_t ground = PixelAt(shot, 20, 700);
    EXPECT_LT((ground >> 16) & 0xFF, 0x40u) << std::hex << ground;
    EXPECT_LT(ground & 0xFF, 0x60u) << std::hex << ground;
    fs::remove_all(data);
    for (const auto& f : {shot, script}) fs::remove(f);
}

// With the remote switch on and the first interstitial due at once, the
// tutorial's result screen shows the free-song offer after its ad and counts
// the view.
TEST(App, TheResultScreenOffersTheFreeSongAfterAnInterstitial) {
    const std::string data = TempPath("free-song-data");
    const std::string remote = WriteScript("free-song-remote.json",
                                           R"({"Result_FreeSongInterstitial": true, "InterstitialFirstTimeShow": 0})");
    const std::string script = WriteScript("free-song.txt", "waitfor UI_PopUp_FreeSong/Panel/ButtonClose 300\n"
                                                            "tap UI_PopUp_FreeSong/Panel/ButtonClose\n"
                                                            "gone UI_PopUp_FreeSong 3\n"
                                                            "quit\n");
    ASSERT_EQ(RunTessiro("--headless --autoplay --frames 100000 --data-dir " + data + " --remote-config " + remote +
                         " --input-script " + script),
              0);
    EXPECT_NE(ReadText(data + "/prefs.json").find("\"count_view_interstitial\": 1"), std::string::npos);
    fs::remove_all(data);
    for (const auto& f : {remote, script}) fs::remove(f);
}

// A script that cannot be read never starts the game; a step that cannot be
// done in time ends the run naming its line.
TEST(App, ABadOrStuckInputScriptEndsTheRunAndSaysWhere) {
    const std::string data = TempPath("script-bad");
    struct Case {
        const char* steps;
        int code;
        const char* says;
    } cases[] = {
        {"tap\n", 2, "line 1: tap takes an object path"},
        {"# home first\nwait soon\n", 2, "line 2: wait takes a number"},
        {"key Enter\n", 2, "unknown key"},
        {"jump 3\n", 2, "unknown step 'jump'"},
        {"wait 0.2\nwaitfor NoSuchObject 0.5\n", 5, "line 2: NoSuchObject was not shown within 0.5 s"},
        {"scene NoSuchScene 1\n", 5, "scene NoSuchScene was not reached within 1 s"},
    };
    for (const auto& c : cases) {
        const std::string script = WriteScript("bad.txt", c.steps);
        const std::string args = "--headless --frames 100000 --data-dir " + data + " --input-script " + script;
        EXPECT_EQ(RunTessiro(args), c.code) << c.steps;
        const std::string out = RunTessiroOutput(args);
        EXPECT_NE(out.find(c.says), std::string::npos) << c.steps << out;
        fs::remove(script);
    }
    fs::remove_all(data);
}

namespace {
// The search tab and the albums' unlock-all offer on, as the product shows them.
std::string SongScreensRemote() {
    const std::string path = TempPath("songs-remote.json");
    std::ofstream(path) << R"({"MenuHome_TabSearchEnable": true, "Album_AdsUnlockAll": true})";
    return path;
}
// A script's run from a first launch (the tutorial plays itself and lands
// home); the player record it saved, or null.
std::optional<nlohmann::json> RunScriptFromFirstLaunch(const std::string& name, const std::string& steps,
                                                       std::string* out) {
    const std::string data = TempPath(name + "-data");
    const std::string remote = SongScreensRemote();
    const std::string script = WriteScript(name + ".txt", steps);
    const std::string log = TempPath(name + ".log");
    fs::remove_all(data);
    const int code = tessiro::testing::RunBinary("--headless --autoplay --verbose --frames 100000 --data-dir " + data +
                                                     " --remote-config " + remote + " --input-script " + script,
                                                 log);
    *out = tessiro::testing::ReadAll(log) + "\nexit=" + std::to_string(code);
    fs::remove(log);
    engine::SaveStore::ConfigureFromSettings(data, {TESSIRO_ASSETS_DIR});
    auto record = engine::SaveStore::LoadJson("user_data");
    engine::SaveStore::UseMemory();
    fs::remove_all(data);
    fs::remove(remote);
    fs::remove(script);
    return record;
}
int HighStar(const nlohmann::json& record, int songId) {
    for (const auto& song : record["ListMusicData"])
        if (song["SongID"] == songId) return song["HighStar"].get<int>();
    return -1;
}
}  // namespace

// On the home list the first locked song in sight is played through its ad
// button: the rewarded ad (the simulated one, closed when its countdown
// ends in an offscreen run) unlocks it for good and the song is played.
TEST(App, ALockedSongOnTheHomeListIsUnlockedByARewardedAdAndPlayed) {
    std::string out;
    const auto record = RunScriptFromFirstLaunch("home-locked", "scene MenuHome 200\n"
                                                                "wait 1\n"
                                                                "tap Rows/Scroller/Content/UISongListItem/Band/ButtonPlayAds\n"
                                                                "scene MainGame 30\n"
                                                                "scene MenuHome 300\n"
                                                                "quit\n",
                                                 &out);
    EXPECT_NE(out.find("exit=0"), std::string::npos) << out;
    EXPECT_NE(out.find("rewarded ad shown for unlock_song"), std::string::npos) << out;
    ASSERT_TRUE(record.has_value()) << out;
    // A new player owns no song by unlocking; now exactly the one played.
    ASSERT_EQ((*record)["ListSongOwned"].size(), 1u) << record->dump();
    const int unlocked = (*record)["ListSongOwned"][0].get<int>();
    EXPECT_GT(HighStar(*record, unlocked), 0) << "song " << unlocked << " was not played: " << record->dump();
}

// A song found by name on the search page is played, and coming back home
// shows the search page again, where the player left for the song.
TEST(App, ASongFoundByNameOnTheSearchPageIsPlayedAndTheSearchPageReopens) {
    std::string out;
    const auto record = RunScriptFromFirstLaunch(
        "search-name", "scene MenuHome 200\n"
                       "tap BoardNavigation/Items/Item4\n"
                       "tap InputSearch 3\n"
                       "type twinkle\n"
                       "tap BoardListSongSearched/Area/Scroller/Content/UISongListItem/Band/ButtonPlay\n"
                       "scene MainGame 30\n"
                       "scene MenuHome 300\n"
                       // Only the search page carries the field.
                       "waitfor UI_PopUp_BoardSearch/InputSearch 5\n"
                       "quit\n",
        &out);
    EXPECT_NE(out.find("exit=0"), std::string::npos) << out;
    ASSERT_TRUE(record.has_value()) << out;
    const int twinkle = 2;
    EXPECT_EQ(HighStar(*record, twinkle), 3) << record->dump();
}

// The profile from the user bar's avatar: a locked avatar unlocked by a
// rewarded ad is in use at once, and the name typed in the edit dialog is
// kept to its letters and digits.
TEST(App, TheProfileUnlocksAnAvatarByARewardedAdAndKeepsTheEditedName) {
    std::string out;
    const auto record = RunScriptFromFirstLaunch("profile", "scene MenuHome 200\n"
                                                            "tap UserInformation/ButtonAvatar\n"
                                                            "tap BoardAvatar/View/Content/Avatar5 3\n"
                                                            "tap UI_PopUp_Profile/ButtonUnlockAds 3\n"
                                                            // the simulated rewarded ad runs its 15 s
                                                            "waitfor UI_PopUp_Profile/ButtonInUse 30\n"
                                                            "tap ButtonEditName\n"
                                                            "tap InputName 3\n"
                                                            "type Ann Lee_7!\n"
                                                            "tap ButtonSave\n"
                                                            "gone InputName 3\n"
                                                            "tap UI_PopUp_Profile/ButtonClose\n"
                                                            "gone UI_PopUp_Profile 3\n"
                                                            "wait 1\n"
                                                            "quit\n",
                                                 &out);
    EXPECT_NE(out.find("exit=0"), std::string::npos) << out;
    ASSERT_TRUE(record.has_value()) << out;
    EXPECT_EQ((*record)["AvatarID"], 5) << record->dump();
    EXPECT_NE(std::find((*record)["AvatarUnlocked"].begin(), (*record)["AvatarUnlocked"].end(), 5),
              (*record)["AvatarUnlocked"].end())
        << record->dump();
    EXPECT_EQ((*record)["Name"], "AnnLee7");
}
