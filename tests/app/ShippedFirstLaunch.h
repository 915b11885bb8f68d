/*
 * Runs the game's start-up in a constructor and its teardown in the destructor, so a test has a
 * launched game for as long as the object lives. The constructor asserts nothing; it leaves the
 * outcome in storeReady and reachedTutorial, which a test checks before it relies on the rest. The
 * services it sets are process-wide, so two objects must not be alive at once.
 */
#pragma once
// The shipped game on its first launch, as the executable starts it: a data
// folder of the test's own, the null audio backend, the shipped wiring and
// framework services, the scene list, then the start-up up to the tutorial
// game. Leaves the process as it found it.
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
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
#include "framework/sound/SoundManager.h"
#include "gameplay/ports/GameplayPorts.h"

namespace tessiro::testing {

inline std::string ActiveSceneName() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Empty while no scene is active, so it can be polled from the first frame.
    return scene ? scene->name : std::string{};
}

class ShippedFirstLaunch {
public:
    explicit ShippedFirstLaunch(const std::string& name)
        : data(std::filesystem::temp_directory_path() / ("tessiro-" + name + "-" + std::to_string(::getpid()))) {
        // A process id can come round again, so a folder left by an earlier run is cleared first.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        m_harness.emplace(engine::testing::Harness::Options{540, 960, 1.0 / 60.0, false});
        engine::platform::SetDataFolder(data);
        engine::Prefs::Use(engine::PrefsStore::OpenFile(data / "prefs.json"));
        const auto& roots = engine::Resources::roots();
        storeReady = engine::SaveStore::ConfigureFromSettings(data, {roots.begin(), roots.end()});

        engine::audio::AudioSettings audio;
        audio.Backend = engine::audio::AudioBackendKind::Null;
        audio.Clock = [] { return engine::Time::unscaledTimeAsDouble(); };
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(audio));

        tessiro::app::WireSubsystems({.offline = true});
        Quofen::StartFrameworkServices(engine::CommandLine(std::vector<std::string>{"--offline"}));
        engine::SceneManager::SetBuildList(tessiro::app::BuildSceneList());
        engine::SceneManager::LoadScene(0);
        // A failed store skips the run, so reachedTutorial is then false as well.
        reachedTutorial = storeReady && harness().RunUntil([] { return ActiveSceneName() == "MainGame"; }, 20);
    }
    ~ShippedFirstLaunch() {
        // The quit is announced while the services are still installed; then the harness goes
        // before the audio system and the gameplay ports are replaced.
        harness().app().NotifyQuit();
        m_harness.reset();
        Quofen::SoundManager::UseAudioSystem(nullptr);
        Quofen::Brevani::GameplayPorts::ResetToStandIns();
        // Moves the store off the folder before the folder is deleted.
        engine::SaveStore::UseMemory();
        std::filesystem::remove_all(data);
    }
    ShippedFirstLaunch(const ShippedFirstLaunch&) = delete;
    ShippedFirstLaunch& operator=(const ShippedFirstLaunch&) = delete;

    engine::testing::Harness& harness() { return *m_harness; }

    const std::filesystem::path data;
    bool storeReady = false;
    bool reachedTutorial = false;

private:
    // Optional so that it can start after the folder is made and end before the destructor's later
    // steps.
    std::optional<engine::testing::Harness> m_harness;
};

}  // namespace tessiro::testing
