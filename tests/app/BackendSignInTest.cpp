// The shipped game signs in to the game server when a player past the first
// launch reaches home with the backend available (at least 5 stars and the
// remote leaderboard switch on), and the server then holds the account.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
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
#include "engine/platform/DeviceId.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/analytics/FrameworkServices.h"
#include "framework/sound/SoundManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/ports/GameplayPorts.h"
#include "server/gameserver/GameServerStandIn.h"

namespace fs = std::filesystem;
using Quofen::NakamaClient::NakamaManager;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

TEST(BackendSignIn, HomeWithTheBackendAvailableSignsTheDeviceIn) {
    const fs::path root = fs::temp_directory_path() / ("tessiro-backend-e2e-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "data";
    fs::create_directories(data);
    const auto originalRoots = engine::Resources::roots();

    // The stand-in speaks with the keys the game ships with.
    const auto backend = nlohmann::json::parse(*engine::Resources::LoadText("Settings/Backend"));
    testsrv::gameserver::StandInSettings settings;
    settings.ServerKey = backend.at("serverKey").get<std::string>();
    settings.HttpKey = backend.at("httpKey").get<std::string>();
    settings.DatabasePath = (root / "gameserver.db").string();
    testsrv::gameserver::GameServerStandIn server(settings);
    ASSERT_TRUE(server.Start());
    Quofen::NakamaClient::ConnectionConfigurations::OverrideServerUri(server.BaseUrl() + "/");

    // The remote configuration answers with the leaderboard switch on.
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
        engine::testing::Harness harness(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
        engine::platform::SetDataFolder(data);
        engine::Prefs::Use(engine::PrefsStore::OpenFile(data / "prefs.json"));
        ASSERT_TRUE(engine::SaveStore::ConfigureFromSettings(data, {originalRoots.begin(), originalRoots.end()}));
        engine::audio::AudioSettings audio;
        audio.Backend = engine::audio::AudioBackendKind::Null;
        audio.Clock = [] { return engine::Time::unscaledTimeAsDouble(); };
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(audio));

        // A player past the first launch, with 3 stars on each of two songs
        // and an avatar and frame chosen.
        engine::Prefs::SetInt("first_time_join_game", 1);
        ASSERT_TRUE(engine::SaveStore::SaveString(
            "user_data", R"({"StarCollected":6,"AvatarID":4,"FrameID":2,"ListMusicData":[{"SongID":1,"HighScore":120,"HighStar":3},)"
                         R"({"SongID":2,"HighScore":150,"HighStar":3}]})"));

        tessiro::app::WireSubsystems({});
        Quofen::StartFrameworkServices(engine::CommandLine(std::vector<std::string>{}));
        engine::SceneManager::SetBuildList(tessiro::app::BuildSceneList());
        engine::SceneManager::LoadScene(0);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const auto signedIn = [] {
            const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            const auto* manager = NakamaManager::TryGetInstance();
            return scene && scene->name == "MenuHome" && manager && manager->IsReady();
        };
        while (!signedIn() && std::chrono::steady_clock::now() < limit) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        ASSERT_TRUE(signedIn()) << "scene " << (scene ? scene->name : "none") << ", backend "
                                << (NakamaManager::TryGetInstance() ? "made" : "never made") << ", logins "
                                << server.RequestCount("/v2/account/authenticate/device");

        const std::string deviceId = engine::platform::DeviceId();
        const auto account = server.Database().FindByDevice(deviceId);
        ASSERT_TRUE(account);
        EXPECT_EQ(account->Username, "Guest_" + NakamaManager::GetHashString(deviceId).substr(0, 10));
        EXPECT_EQ(NakamaManager::TryGetInstance()->User()->Id, account->Id);
        EXPECT_EQ(server.RequestCount("/v2/account/authenticate/device"), 1);
        // Through the profile's port: the avatar and frame are mirrored, the
        // country pushed once, and a star gain lands on the star board.
        const auto mirrored = [&] {
            const auto a = server.Database().FindById(account->Id);
            return a && a->Metadata.find("avatar_id") != std::string::npos && !a->Location.empty();
        };
        const auto mirrorLimit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!mirrored() && std::chrono::steady_clock::now() < mirrorLimit) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(mirrored());
        EXPECT_EQ(nlohmann::json::parse(server.Database().FindById(account->Id)->Metadata),
                  (nlohmann::json{{"avatar_id", "4"}, {"frame_id", "2"}}));
        EXPECT_EQ(server.Database().FindById(account->Id)->Location.size(), 2u);
        Quofen::ProfileManager::Instance()->Music_TakeStar(3, 2);
        const auto onBoard = [&] {
            return server.Database().OwnerRecord("leaderboard_all_time", account->Id, std::nullopt).has_value();
        };
        const auto boardLimit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!onBoard() && std::chrono::steady_clock::now() < boardLimit) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(onBoard());
        EXPECT_EQ(server.Database().OwnerRecord("leaderboard_all_time", account->Id, std::nullopt)->Score, 8);

        // The realtime socket is made with the client, never connected, and closed on quit.
        const auto* socket = NakamaManager::TryGetInstance()->Socket();
        EXPECT_FALSE(socket->IsConnected());
        EXPECT_FALSE(socket->IsClosed());
        harness.app().NotifyQuit();
        EXPECT_TRUE(socket->IsClosed());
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
