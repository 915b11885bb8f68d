/*
 * Sets up a running matchmaking environment for each test and gives it the means to wait on the
 * network. SetUp starts the server, then the frame harness, then fills the ports that the
 * launcher, created last, works through. Each harness step also services the game's client through
 * a frame hook, while a peer is serviced only when a test passes it to StepUntil or Settle.
 * TearDown takes this apart in an order that matters and resets the process-wide state, so that
 * the next test starts afresh.
 */
#pragma once
// Matchmaking against the real room service on loopback: a headless home
// scene with its popup layer and the game's managers, the game's room client
// in its port, and a second raw client as the other player. Frames follow a
// fixed step while the network runs in wall time, so waits step frames and
// sleep a little until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/Port.h"
#include "engine/ui/Text.h"
#include "framework/scenes/QFSceneManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UI_PopUp_PvPNotification.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"
#include "pvp/battle/BattleManager.h"
#include "pvp/matching/LauncherManager.h"
#include "pvp/matching/MatchingTemplates.h"
#include "pvp/matching/UILoaderAnimeTime.h"
#include "pvp/matching/UI_PopUp_Lobby.h"
#include "services_rooms/RoomTestSupport.h"

namespace pvp_test {

using namespace roomtest;

// Stands in for scene changes: a direct load only notes its index and leaves the callback
// uncalled, so the home scene and its launcher stay in place for the test to inspect.
class RecordingRouter : public Quofen::ISceneRouter {
public:
    std::vector<int> direct;
    void LoadScene(int, std::function<void()>, bool) override {}
    void LoadSceneDirect(int sceneIndex, std::function<void()>) override { direct.push_back(sceneIndex); }
    int CurrentSceneSave() const override { return 2; }
};

class MatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so the address is known only after the start
        // and is read from Url() further down. If this fails, the test body is skipped but
        // TearDown still runs.
        ASSERT_TRUE(server.Start(0));
        engine::SaveStore::UseMemory();
        // The fixed step of 1/60 s is what StepUntil relies on to turn seconds into frames.
        harness = std::make_unique<engine::testing::Harness>(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
        std::vector<engine::SceneDefinition> scenes;
        for (const char* name : {"SplashScreen", "LoadingScene", "MenuHome", "MainGame", "GameResult", "BattleResult"})
            scenes.push_back({name, [](engine::Scene&) { Quofen::PopUpTemplates::BuildPopupLayer(); }});
        engine::SceneManager::SetBuildList(scenes);
        engine::SceneManager::LoadScene(Quofen::SceneID::MenuHome);
        harness->Step();
        // The scene manager installs its own router; the test's replaces it.
        Quofen::QFSceneManager::Instance();
        Quofen::Port<Quofen::ISceneRouter>::Set(router);
        engine::audio::AudioSettings audio;
        audio.Backend = engine::audio::AudioBackendKind::Null;
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(audio));
        services::realtime::RoomClientSettings settings;
        settings.ServerUrl = server.Url();
        settings.AppVersion = "1.0.0";
        client = std::make_shared<services::realtime::RoomClient>(settings);
        Quofen::Port<services::realtime::IRoomClient>::Set(client);
        // The hook holds a plain pointer and does not keep the client alive, so the harness has to
        // go before the client does.
        harness->app().AddFrameHook(engine::FramePhase::AfterInput, [c = client.get()] { c->Service(); });
        Quofen::GameManager* game = Quofen::GameManager::Instance();
        game->LoadGameDataVersion();
        game->LoadListSongServers();
        Quofen::ProfileManager::Instance()->Initialize();
        Quofen::MatchingTemplates::RegisterAll();
        launcher = engine::GameObject::Create("BattlePage")->AddComponent<Quofen::LauncherManager>();
    }

    void TearDown() override {
        // First, because its frame hook still points at the client released below.
        harness.reset();
        Quofen::SoundManager::UseAudioSystem(nullptr);
        // Empties the port whatever it holds, since a test may have put another service in place
        // of the client.
        Quofen::Port<services::realtime::IRoomClient>::Reset();
        Quofen::Port<Quofen::ISceneRouter>::Reset();
        client.reset();
        server.Stop();
        // These statics outlive the fixture; left set, a bot or a failed matching from one test
        // would show up in the next.
        Quofen::BattleManager::ResetStatics();
        Quofen::LauncherManager::IsMatchingFailed = false;
    }

    // Steps frames (and services the peer) until `done`, for at most
    // `gameSeconds` of game time.
    bool StepUntil(const std::function<bool()>& done, double gameSeconds = 35, TestClient* peer = nullptr) {
        // The default 35 s gives 2100 frames, enough for the longest lobby wait of 29 s.
        const int frames = static_cast<int>(gameSeconds * 60);
        // The wait ends at whichever limit comes first, frames or 20 s of wall time.
        const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < frames && std::chrono::steady_clock::now() < wallLimit; ++i) {
            harness->Step();
            if (peer) peer->client->Service();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Checked once more for a wait that ran out. Callers that pass a condition that is always
        // false use the method as a plain delay and ignore the result.
        return done();
    }
    // Steps until the network has answered, without letting much game time pass.
    bool Settle(const std::function<bool()>& done, TestClient* peer = nullptr) {
        // Only wall time limits this wait. The condition is tested after a step, so at least one
        // frame runs even if it already holds.
        const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < wallLimit) {
            harness->Step();
            if (peer) peer->client->Service();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    Quofen::ProfileManager& Profile() { return *Quofen::ProfileManager::Instance(); }
    services::realtime::RoomClient& Net() { return *client; }
    Quofen::UI_PopUp_Lobby* Lobby() { return launcher->lobby.Get(); }
    // The lobby pointer can be null, so it is tested before use.
    bool LobbyOpen() { return Lobby() && Lobby()->gameObject()->activeSelf(); }
    // The battle dialog's title when one is showing.
    std::string DialogTitle() {
        // Hidden dialogs are passed over and the first visible one with a title wins; with none,
        // the result is an empty string.
        for (auto* d : engine::FindObjectsOfType<Quofen::UI_PopUp_PvPNotification>())
            if (d->gameObject()->activeInHierarchy() && d->txtTitle) return d->txtTitle->text;
        return {};
    }

    testsrv::RoomServer server;
    std::unique_ptr<engine::testing::Harness> harness;
    // Shared with the port, so tests can read the recorded loads here.
    std::shared_ptr<RecordingRouter> router = std::make_shared<RecordingRouter>();
    std::shared_ptr<services::realtime::RoomClient> client;
    // Not owned here; a test may point it at a fresh component for a second round.
    Quofen::LauncherManager* launcher = nullptr;
};

}  // namespace pvp_test
