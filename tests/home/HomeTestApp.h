#pragma once
// One run of the game in a test: a headless harness on the fixed clock,
// saves in memory, the shipped wiring with the ads over scripted simulated
// SDKs, and
// the scenes a test names (the others are empty).
#include <memory>
#include <string>
#include <vector>

#include "ads/SimulatedAds.h"
#include "framework/ports/Port.h"
#include "app/SceneList.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "framework/sound/SoundManager.h"
#include "app/SubsystemWiring.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "gamedata/config/RemoteConfigView.h"
#include "gamedata/game/GameManager.h"
#include "gameplay/ports/GameplayPorts.h"
#include "home/scene/UIMenuHomeController.h"
#include "gamedata/popups/PopUpAutoShowManager.h"

namespace hometest {

inline std::string ActiveScene() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name : std::string{};
}

template <class T>
T* Find() {
    auto found = engine::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

class HomeTestApp {
public:
    explicit HomeTestApp(bool fullScenes = true, bool render = false)
        : harness(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, render}) {
        engine::SaveStore::UseMemory();
        engine::Prefs::Use(engine::PrefsStore::InMemory());
        engine::audio::AudioSettings audio;
        audio.Backend = engine::audio::AudioBackendKind::Null;
        audio.Clock = [] { return engine::Time::unscaledTimeAsDouble(); };
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(audio));
        tessiro::app::WireSubsystems({.offline = true});
        sim = std::make_unique<Quofen::Ads::testing::SimulatedAds>();
        ads = sim->recorder;
        auto scenes = tessiro::app::BuildSceneList();
        if (!fullScenes)
            for (auto& scene : scenes)
                if (scene.name == "MainGame" || scene.name == "GameResult") scene.build = [](engine::Scene&) {};
        engine::SceneManager::SetBuildList(scenes);
        Quofen::Tessiro::UI::UIMenuHomeController::m_CountOpenHomeScene = 0;
        Quofen::Tessiro::UI::UIMenuHomeController::IsTabSearchOpening = false;
        Quofen::Tessiro::UI::UIMenuHomeController::FirstTabShow = Quofen::Tessiro::UI::HomeTab::Home;
    }
    ~HomeTestApp() {
        harness.app().NotifyQuit();
        Quofen::SoundManager::UseAudioSystem(nullptr);
        Quofen::Brevani::GameplayPorts::ResetToStandIns();
        Quofen::GameManager::IsPlayingTutorialSong = false;
        Quofen::Tessiro::UI::UIMenuHomeController::m_CountOpenHomeScene = 0;
    }

    // The remote configuration in force from the start (over the shipped one).
    void Remote(const std::string& json) {
        auto view = Quofen::RemoteConfigView::Parse(json);
        Quofen::GameManager::Instance()->UpdateNewRemoteconfig(view, false);
    }
    // The ads start as the start-up starts them, on the configuration in force.
    void StartAds() { ASSERT_TRUE(sim->Start(harness, Quofen::GameManager::Instance()->RemoteConfigData())); }
    void Load(const std::string& scene) { engine::SceneManager::LoadScene(engine::SceneManager::GetBuildIndexByName(scene)); }

    engine::testing::Harness harness;
    std::unique_ptr<Quofen::Ads::testing::SimulatedAds> sim;
    std::shared_ptr<Quofen::Ads::testing::RecordingGameAds> ads;
};

}  // namespace hometest
