// The home screen in the shipped wiring, offscreen at 540 x 960:
//
//   building the home scene (the frame that builds it and the first frame
//   that shows it: its pages, bars, song list and event buttons set up)
//   one frame of the home screen standing still, drawn
//
// each next to its floors measured in the same run: a software renderer's
// clear and present of a frame of the same size, and the engine's own
// offscreen frame with only a camera clearing it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>

#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/save/SaveStore.h"
#include "engine/testing/Harness.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ports/Port.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "gameplay/ports/GameplayPorts.h"

namespace bench_home {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

bool AtHome() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name == "MenuHome";
}

// A returning player's launch, through the start-up scene to a settled home
// screen with its arrival popups closed.
class HomeRun {
public:
    HomeRun() : harness(engine::testing::Harness::Options{WIDTH, HEIGHT, 1.0 / 60.0, true}) {
        engine::SaveStore::UseMemory();
        engine::Prefs::Use(engine::PrefsStore::InMemory());
        engine::audio::AudioSettings audio;
        audio.Backend = engine::audio::AudioBackendKind::Null;
        audio.Clock = [] { return engine::Time::unscaledTimeAsDouble(); };
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(audio));
        // The shipped ads over the simulated SDKs; nobody closes an ad here.
        tessiro::app::WireSubsystems({.offline = true, .offscreen = true});
        engine::SceneManager::SetBuildList(tessiro::app::BuildSceneList());
        engine::Prefs::SetInt(Quofen::QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME, 1);
        engine::SceneManager::LoadScene("SplashScreen");
        ok = harness.RunUntil(AtHome, 20);
        Settle();
    }
    ~HomeRun() {
        harness.app().NotifyQuit();
        Quofen::SoundManager::UseAudioSystem(nullptr);
        Quofen::Brevani::GameplayPorts::ResetToStandIns();
    }
    void Settle() {
        harness.RunFor(1.0);
        auto* popups = Quofen::UIPopUpManager::Instance();
        for (int i = 0; popups && popups->IsAnyPopupActive() && i < 8; ++i) {
            popups->CloseNewestPopUp();
            harness.RunFor(0.5);
        }
    }

    engine::testing::Harness harness;
    bool ok = false;
};

// A clear and present of a frame of the same size, in microseconds, averaged.
double BlankFrameFloorUs() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    constexpr int FRAMES = 200;
    const auto start = Clock::now();
    for (int i = 0; i < FRAMES; ++i) {
        SDL_SetRenderDrawColor(renderer, 27, 31, 59, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    const double us = Seconds(start) / FRAMES * 1e6;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return us;
}

void BM_HomeSceneBuild(benchmark::State& state) {
    HomeRun run;
    if (!run.ok) {
        state.SkipWithError("the start-up did not reach the home screen");
        return;
    }
    const int home = engine::SceneManager::GetBuildIndexByName("MenuHome");
    double building = 0, firstFrame = 0;
    for (auto _ : state) {
        // The frame that ends by building the new scene, then its first frame.
        const auto start = Clock::now();
        engine::SceneManager::LoadScene(home);
        run.harness.Step();
        const double built = Seconds(start);
        const auto shown = Clock::now();
        run.harness.Step();
        const double first = Seconds(shown);
        state.SetIterationTime(built + first);
        building += built;
        firstFrame += first;
        run.Settle();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_frame_ms"] = building / n * 1e3;
    state.counters["first_frame_ms"] = firstFrame / n * 1e3;
    state.counters["floor_blank_frame_us"] = BlankFrameFloorUs();
}
BENCHMARK(BM_HomeSceneBuild)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The engine's own offscreen frame with only a camera clearing it, in
// microseconds.
double EmptyEngineFrameUs() {
    engine::testing::Harness empty{engine::testing::Harness::Options{WIDTH, HEIGHT, 1.0 / 60.0, true}};
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    empty.Step(2);
    constexpr int FRAMES = 200;
    const auto start = Clock::now();
    empty.Step(FRAMES);
    return Seconds(start) / FRAMES * 1e6;
}

void BM_HomeFrame(benchmark::State& state) {
    {
        HomeRun run;
        if (!run.ok) {
            state.SkipWithError("the start-up did not reach the home screen");
            return;
        }
        for (auto _ : state) run.harness.Step();
    }
    state.counters["floor_blank_frame_us"] = BlankFrameFloorUs();
    state.counters["floor_empty_engine_frame_us"] = EmptyEngineFrameUs();
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace bench_home
