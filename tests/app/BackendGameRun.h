#pragma once
// The shipped game against the game-server stand-in, in process: a stand-in
// that speaks with the keys the game ships with, a remote configuration that
// answers with leaderboards on, and a data folder of the test's own. Declare
// it before the harness, so the harness goes first and the run then puts the
// process back as it found it.
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
#include "backend/ConnectionConfigurations.h"
#include "engine/audio/AudioSystem.h"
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
#include "framework/sound/SoundManager.h"
#include "gameplay/ports/GameplayPorts.h"
#include "server/gameserver/GameServerStandIn.h"

namespace tessiro::testing {

class BackendGameRun {
public:
    explicit BackendGameRun(const std::string& name)
        : root(FreshFolder(std::filesystem::temp_directory_path() / ("tessiro-" + name + "-" + std::to_string(::getpid())))),
          data(root / "data"),
          m_originalRoots(engine::Resources::roots()),
          server(Settings(root)) {
        std::filesystem::create_directories(data);
        started = server.Start();
        Quofen::NakamaClient::ConnectionConfigurations::OverrideServerUri(server.BaseUrl() + "/");

        auto remote = nlohmann::ordered_json::parse(*engine::Resources::LoadText("RemoteConfigData"));
        remote["LeaderboardEnable"] = true;
        WriteFile(root / "remote.json", remote.dump());
        WriteFile(root / "resources/Settings/Analytics.json",
                  nlohmann::json{{"RemoteConfigSource", (root / "remote.json").string()}}.dump());
        std::vector<std::string> roots = {(root / "resources").string()};
        roots.insert(roots.end(), m_originalRoots.begin(), m_originalRoots.end());
        engine::Resources::SetRoots(roots);
        engine::Resources::ClearCache();
    }

    ~BackendGameRun() {
        engine::Resources::SetRoots(m_originalRoots);
        engine::Resources::ClearCache();
        Quofen::NakamaClient::ConnectionConfigurations::OverrideServerUri(std::nullopt);
        Quofen::SoundManager::UseAudioSystem(nullptr);
        Quofen::Brevani::GameplayPorts::ResetToStandIns();
        engine::SaveStore::UseMemory();
        server.Stop();
        std::filesystem::remove_all(root);
    }

    // The data folder, real preference and save files, and silent audio on
    // the engine clock; false when the save store cannot be set up.
    bool UseDataFolder() {
        engine::platform::SetDataFolder(data);
        engine::Prefs::Use(engine::PrefsStore::OpenFile(data / "prefs.json"));
        if (!engine::SaveStore::ConfigureFromSettings(data, {m_originalRoots.begin(), m_originalRoots.end()}))
            return false;
        engine::audio::AudioSettings audio;
        audio.Backend = engine::audio::AudioBackendKind::Null;
        audio.Clock = [] { return engine::Time::unscaledTimeAsDouble(); };
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(audio));
        return true;
    }

    // The shipped wiring and start-up, from the splash scene.
    static void Launch() {
        tessiro::app::WireSubsystems({});
        Quofen::StartFrameworkServices(engine::CommandLine(std::vector<std::string>{}));
        engine::SceneManager::SetBuildList(tessiro::app::BuildSceneList());
        engine::SceneManager::LoadScene(0);
    }

    // Steps frames until `done`, for at most `seconds` of wall-clock time:
    // the stand-in answers in real time.
    static bool StepUntil(engine::testing::Harness& harness, const std::function<bool()>& done, int seconds) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // With TESSIRO_SHOT_DIR set, the frame is kept there as a PNG.
    static void Shot(engine::testing::Harness& harness, const std::string& name) {
        const char* dir = std::getenv("TESSIRO_SHOT_DIR");
        if (!dir) return;
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        if (!harness.ReadFrame(px, w, h)) return;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        if (!s) return;
        IMG_SavePNG(s, (std::filesystem::path(dir) / name).string().c_str());
        SDL_FreeSurface(s);
    }

    const std::filesystem::path root;
    const std::filesystem::path data;

private:
    // Declared before the server, which is made from the settings.
    std::vector<std::string> m_originalRoots;

    static testsrv::gameserver::StandInSettings Settings(const std::filesystem::path& root) {
        const auto backend = nlohmann::json::parse(*engine::Resources::LoadText("Settings/Backend"));
        testsrv::gameserver::StandInSettings settings;
        settings.ServerKey = backend.at("serverKey").get<std::string>();
        settings.HttpKey = backend.at("httpKey").get<std::string>();
        settings.DatabasePath = (root / "gameserver.db").string();
        return settings;
    }

    static std::filesystem::path FreshFolder(const std::filesystem::path& path) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

public:
    testsrv::gameserver::GameServerStandIn server;
    bool started = false;
};

}  // namespace tessiro::testing
