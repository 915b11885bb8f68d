#pragma once

// Headless game and result scenes on a fixed 60 Hz clock, with the local
// bus, the clock-driven music, a local session and the ads façade over
// scripted simulated SDKs (started by StartAds); the
// game's managers (game data, player record) come up on demand with an
// in-memory save store.

#include "ads/SimulatedAds.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/game/GameManager.h"
#include "framework/ports/ISceneRouter.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/level/MainGameSceneManager.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/play/SpeedGameController.h"
#include "gameplay/ports/ClockMusicPlayer.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/LocalGameSession.h"
#include "gameplay/ports/LocalGameplayEvents.h"
#include "gameplay/scene/GameSceneBuilder.h"
#include "gameplay/theme/ThemesInGameDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace flow_test {

using namespace Quofen::Brevani;

class RecordingRouter : public Quofen::ISceneRouter {
public:
    std::vector<int> loads;
    void LoadScene(int sceneIndex, std::function<void()>, bool) override { loads.push_back(sceneIndex); }
    int CurrentSceneSave() const override { return 4; }
};

class RecordingTracking : public Quofen::ITrackingService {
public:
    std::vector<std::string> events;
    void LogEvent(const std::string& name) override { events.push_back(name); }
    void LogEvent(const std::string& name, const std::string& id) override { events.push_back(name + ":" + id); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name || e.rfind(name + ":", 0) == 0;
        return n;
    }
};

inline std::string SimpleChart(int tiles) {
    std::string events;
    for (int i = 0; i < tiles; ++i) {
        const float t = 0.5f * static_cast<float>(i) + 0.5f;
        if (i) events += ",";
        events += "{\"StartTime\":" + std::to_string(t) + ",\"EndTime\":" + std::to_string(t + 0.1f) +
                  ",\"IsDuet\":false,\"IsBig\":true,\"NoteCount\":7}";
    }
    return "{\"SongName\":\"Test\",\"DurationNote\":0.5,\"TilePerSecond\":99,\"eventList\":[" + events + "]}";
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<engine::testing::Harness>(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
        engine::SaveStore::UseMemory();
        events = std::make_shared<LocalGameplayEvents>();
        music = std::make_shared<ClockMusicPlayer>();
        session = std::make_shared<LocalGameSession>();
        session->Song.ID = 1;
        session->Song.Name = "Ode to Joy";
        GameplayPorts::Set({events, music, session});
        sim = std::make_unique<Quofen::Ads::testing::SimulatedAds>(adsOptions);
        ads = sim->recorder;
        Quofen::Port<Quofen::ISceneRouter>::Set(router);
        Quofen::Port<Quofen::ITrackingService>::Set(tracking);
        Quofen::Tessiro::ThemesInGameDatabase::Unload();
        engine::Prefs::SetInt(MainGameSceneManager::PREF_FIRST_TIME_PLAY_GAME, 1);
    }
    void TearDown() override {
        harness.reset();
        sim.reset();
        ads.reset();
        GameplayPorts::ResetToStandIns();
        Quofen::Port<Quofen::ISceneRouter>::Reset();
        Quofen::Port<Quofen::ITrackingService>::Reset();
        Quofen::Tessiro::ThemesInGameDatabase::Unload();
        SpeedGameController::CurrentRunSpeed = 0.0f;
        BrevaniGamePlay::NumTileConsumed = 0;
        BrevaniGamePlay::IsTutorialFirstGame = false;
        Quofen::GameManager::IsPlayingTutorialSong = false;
    }

    Quofen::GameManager& Game() { return *Quofen::GameManager::Instance(); }
    Quofen::ProfileManager& Profile() {
        Quofen::ProfileManager* profile = Quofen::ProfileManager::Instance();
        profile->Initialize();
        return *profile;
    }
    void SetRemote(const std::string& json) {
        Game().UpdateNewRemoteconfig(Quofen::RemoteConfigView::Parse(json), false);
    }
    // The ads start as the game's start-up starts them, on the configuration
    // in force (the game data's when it is up; it is not brought up for
    // this); the test scripts the simulated network before or after.
    void StartAds() {
        auto* game = Quofen::GameManager::TryGetInstance();
        ASSERT_TRUE(sim->Start(*harness, game ? game->RemoteConfigData() : Quofen::RemoteConfigView{}));
    }
    void RewardAds(bool granted) { sim->RewardAds(granted); }
    // A simulated full-screen ad runs to its close and its answer arrives.
    void WatchAd() { harness->RunFor(1.5); }

    std::unique_ptr<engine::testing::Harness> harness;
    std::shared_ptr<LocalGameplayEvents> events;
    std::shared_ptr<ClockMusicPlayer> music;
    std::shared_ptr<LocalGameSession> session;
    Quofen::Ads::testing::SimulatedAds::Options adsOptions;
    std::unique_ptr<Quofen::Ads::testing::SimulatedAds> sim;
    std::shared_ptr<Quofen::Ads::testing::RecordingGameAds> ads;
    std::shared_ptr<RecordingRouter> router = std::make_shared<RecordingRouter>();
    std::shared_ptr<RecordingTracking> tracking = std::make_shared<RecordingTracking>();
};

} // namespace flow_test
