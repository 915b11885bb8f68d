// The score board in the shipped game against the game-server stand-in: five
// other players on the board, the player past 5 stars with leaderboards on
// remotely; both tabs list them with the player's own row, and the pages are
// cached for the next opening.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
#include "backend/ConnectionConfigurations.h"
#include "backend/NakamaManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/analytics/FrameworkServices.h"
#include "framework/config/QFGameConfig.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gameplay/ports/GameplayPorts.h"
#include "home/leaderboard/UIPopUpLeaderboard.h"
#include "server/gameserver/GameServerStandIn.h"

namespace fs = std::filesystem;
using Quofen::NakamaClient::NakamaManager;
using Quofen::Tessiro::UI::UIPopUpLeaderboard;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

bool StepUntil(engine::testing::Harness& harness, const std::function<bool()>& done, int seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// With TESSIRO_SHOT_DIR set, the frame is kept as a PNG there.
void Shot(engine::testing::Harness& harness, const std::string& name) {
    const char* dir = std::getenv("TESSIRO_SHOT_DIR");
    if (!dir) return;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (!harness.ReadFrame(px, w, h)) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    IMG_SavePNG(s, (fs::path(dir) / name).string().c_str());
    SDL_FreeSurface(s);
}

}  // namespace

TEST(LeaderboardRun, BothTabsShowTheSeededPlayersWithTheOwnRow) {
    const fs::path root = fs::temp_directory_path() / ("tessiro-leaderboard-e2e-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "data";
    fs::create_directories(data);
    const auto originalRoots = engine::Resources::roots();

    const auto backend = nlohmann::json::parse(*engine::Resources::LoadText("Settings/Backend"));
    testsrv::gameserver::StandInSettings settings;
    settings.ServerKey = backend.at("serverKey").get<std::string>();
    settings.HttpKey = backend.at("httpKey").get<std::string>();
    settings.DatabasePath = (root / "gameserver.db").string();
    testsrv::gameserver::GameServerStandIn server(settings);
    ASSERT_TRUE(server.Start());
    Quofen::NakamaClient::ConnectionConfigurations::OverrideServerUri(server.BaseUrl() + "/");

    auto remote = nlohmann::ordered_json::parse(*engine::Resources::LoadText("RemoteConfigData"));
    remote["LeaderboardEnable"] = true;
    WriteFile(root / "remote.json", remote.dump());
    WriteFile(root / "resources/Settings/Analytics.json",
              nlohmann::json{{"RemoteConfigSource", (root / "remote.json").string()}}.dump());
    std::vector<std::string> roots = {(root / "resources").string()};
    roots.insert(roots.end(), originalRoots.begin(), originalRoots.end());
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    {
        engine::testing::Harness harness(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, std::getenv("TESSIRO_SHOT_DIR") != nullptr});
        engine::platform::SetDataFolder(data);
        engine::Prefs::Use(engine::PrefsStore::OpenFile(data / "prefs.json"));
        ASSERT_TRUE(engine::SaveStore::ConfigureFromSettings(data, {originalRoots.begin(), originalRoots.end()}));
        engine::audio::AudioSettings audio;
        audio.Backend = engine::audio::AudioBackendKind::Null;
        audio.Clock = [] { return engine::Time::unscaledTimeAsDouble(); };
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(audio));

        engine::Prefs::SetInt("first_time_join_game", 1);
        ASSERT_TRUE(engine::SaveStore::SaveString(
            "user_data", R"({"StarCollected":15,"AvatarID":4,"FrameID":2,"ListMusicData":[{"SongID":1,"HighScore":120,"HighStar":3},{"SongID":2,"HighScore":120,"HighStar":3},{"SongID":3,"HighScore":120,"HighStar":3},{"SongID":4,"HighScore":120,"HighStar":3},{"SongID":5,"HighScore":120,"HighStar":3}]})"));

        tessiro::app::WireSubsystems({});
        Quofen::StartFrameworkServices(engine::CommandLine(std::vector<std::string>{}));
        engine::SceneManager::SetBuildList(tessiro::app::BuildSceneList());
        engine::SceneManager::LoadScene(0);
        // Signed in, and the country pushed (the local board is the region's).
        std::string myId, myLocation;
        ASSERT_TRUE(StepUntil(harness, [&] {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            const auto* manager = NakamaManager::TryGetInstance();
            if (!scene || scene->name != "MenuHome" || !manager || !manager->IsReady()) return false;
            const auto account = server.Database().FindById(manager->User()->Id);
            if (!account || account->Location.empty()) return false;
            myId = account->Id;
            myLocation = account->Location;
            return true;
        }, 30));

        // Five other players: three of the player's region, two elsewhere.
        const std::string elsewhere = myLocation == "ZZ" ? "YY" : "ZZ";
        const struct {
            const char* name;
            int score;
            bool sameRegion;
        } others[] = {{"Ava", 90, true}, {"Bo", 60, false}, {"Cy", 40, true}, {"Di", 10, false}, {"Ed", 5, true}};
        for (const auto& o : others) {
            auto account = server.Database().Create(o.name, std::string("device-") + o.name, "", 1);
            ASSERT_TRUE(account);
            testsrv::gameserver::AccountChange change;
            change.Location = o.sameRegion ? myLocation : elsewhere;
            change.DisplayName = o.name;
            server.Database().Update(account->Id, change, 1);
            server.Database().WriteRecord({"leaderboard_all_time", account->Id, o.name, o.score, 1, 0}, true);
        }
        server.Database().WriteRecord({"leaderboard_all_time", myId, "me", 15, 1, 0}, true);

        auto* board = Quofen::UIPopUpManager::Instance()->CreatePopUp<UIPopUpLeaderboard>(
            std::string(UIPopUpLeaderboard::TEMPLATE_PATH));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(StepUntil(harness, [&] { return board->m_isInitTopPlayerCompleted; }, 10));
        harness.Step(30);
        Shot(harness, "leaderboard_global.png");

        ASSERT_TRUE(board->m_leaderboardDataGlobal && board->m_leaderboardDataLocal);
        const auto& global = *board->m_leaderboardDataGlobal;
        ASSERT_EQ(global.players->size(), 6u);
        EXPECT_EQ((*global.players)[0].displayName, "Ava");
        EXPECT_EQ(global.currentUser->userID, myId);
        EXPECT_EQ(global.currentUser->rank, 4);  // 90, 60, 40, then 15
        EXPECT_EQ(global.currentUser->score, 15);
        EXPECT_TRUE(board->m_content->activeSelf());
        EXPECT_FALSE(board->m_loading->activeSelf());

        board->OnButtonTabLocal();
        harness.Step(30);
        Shot(harness, "leaderboard_local.png");
        const auto& local = *board->m_leaderboardDataLocal;
        ASSERT_EQ(local.players->size(), 4u);
        EXPECT_EQ(local.currentUser->rank, 3);  // 90, 40, then 15
        EXPECT_EQ(board->GetNumberOfCells(*board->m_scrollView.Get()), 4);

        // Both pages were cached together, as the next opening reads them.
        EXPECT_TRUE(engine::SaveStore::Exists(UIPopUpLeaderboard::CACHE_GLOBAL, Quofen::QFGameConfig::SaveSetting()));
        EXPECT_TRUE(engine::SaveStore::Exists(UIPopUpLeaderboard::CACHE_LOCAL, Quofen::QFGameConfig::SaveSetting()));

        // The next openings: a fresh cache is shown with no backend read; a
        // stale one is shown at once and refreshed behind it; a cache missing
        // its global half counts as none.
        const std::string rpc = "/v2/rpc/leaderboard_utils.get_leaderboard_ranking";
        const int reads = server.RequestCount(rpc);
        EXPECT_EQ(reads, 2);
        board->UpdateView();
        EXPECT_TRUE(board->m_isInitTopPlayerCompleted);
        harness.Step(30);
        EXPECT_EQ(server.RequestCount(rpc), reads);

        board->m_refreshRate = 0;
        board->UpdateView();
        EXPECT_TRUE(board->m_isInitTopPlayerCompleted);
        EXPECT_TRUE(StepUntil(harness, [&] { return server.RequestCount(rpc) == reads + 2; }, 10));
        board->m_refreshRate = 3600;

        ASSERT_TRUE(engine::SaveStore::DeleteFile(UIPopUpLeaderboard::CACHE_GLOBAL, Quofen::QFGameConfig::SaveSetting()));
        board->UpdateView();
        EXPECT_FALSE(board->m_isInitTopPlayerCompleted);
        EXPECT_TRUE(StepUntil(harness, [&] { return board->m_isInitTopPlayerCompleted; }, 10));
        EXPECT_EQ(server.RequestCount(rpc), reads + 4);
        harness.app().NotifyQuit();
    }
    engine::Resources::SetRoots(originalRoots);
    engine::Resources::ClearCache();
    Quofen::NakamaClient::ConnectionConfigurations::OverrideServerUri(std::nullopt);
    Quofen::SoundManager::UseAudioSystem(nullptr);
    Quofen::Brevani::GameplayPorts::ResetToStandIns();
    engine::SaveStore::UseMemory();
    server.Stop();
    fs::remove_all(root);
}
