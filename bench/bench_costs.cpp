// What the player waits for, each next to its floor measured in the same run:
//
//   launch to the first interactive screen   an SDL program that clears and presents
//   the first save of a process              a write+fsync+rename of the same bytes
//   an idle home-like screen, a play frame   a blank frame of the same size, cleared and presented
//   a song load                              a bare parse of the same chart
//
// The launch and the first save run as fresh processes (the game binary and
// tessiro_bench_probe), timed by the CPU their process used.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BlendedBlitFloor.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/sound/SoundHooks.h"
#include "gameplay/chart/SongChart.h"
#include "gameplay/level/LevelLoader.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/LocalGameSession.h"

namespace bench_costs {

namespace fs = std::filesystem;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// The home screen of a returning player's launch is up by this frame on the
// fixed 60 Hz clock (the splash screen's shortest showing is a designed
// wait, not work); the benchmark checks that it is.
constexpr int FRAMES_TO_HOME = 120;
// Long enough for the built-in player to play the first launch's tutorial
// song through and reach the home screen.
constexpr int FIRST_LAUNCH_FRAMES = 2400;
constexpr int IDLE_FRAMES = 3000;

struct Child {
    bool ok = false;
    double cpuSeconds = 0;
    std::string output;
};

// Runs a program to its end; its CPU time (user + system) from the kernel.
// Its output is kept, and its log too with `keepLog`. posix_spawn starts it
// without copying this process's address space first, so what the child is
// charged for is its own work whatever state this benchmark is in.
Child RunChild(const std::vector<std::string>& args, bool keepLog = false) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    ::posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    ::posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    if (keepLog) ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    Child child;
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return child;
    }
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0;) child.output.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) return {};
    child.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    child.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                       usage.ru_stime.tv_usec / 1e6;
    return child;
}

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tessiro-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// A data folder as a returning player has it: the first launch, which
// plays the tutorial song, already ran to its end.
// Removed when the benchmarks end.
const fs::path& ReturningPlayerFolder() {
    struct Folder {
        fs::path Path = MakeTempFolder();
        Folder() {
            RunChild({TESSIRO_GAME_BINARY, "--headless", "--autoplay", "--frames", std::to_string(FIRST_LAUNCH_FRAMES),
                      "--data-dir", Path.string()});
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(Path, ec);
        }
    };
    static const Folder folder;
    return folder.Path;
}

// Whether a launch from that folder shows the home screen by FRAMES_TO_HOME
// (a launch that stops short of it would measure less than it claims).
bool LaunchReachesHome() {
    const fs::path run = MakeTempFolder();
    fs::copy(ReturningPlayerFolder(), run, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const Child child = RunChild({TESSIRO_GAME_BINARY, "--headless", "--verbose", "--frames",
                                  std::to_string(FRAMES_TO_HOME), "--data-dir", run.string()},
                                 true);
    std::error_code ec;
    fs::remove_all(run, ec);
    return child.ok && child.output.find("The run ends on scene MenuHome") != std::string::npos;
}

double LaunchCpu(int frames) {
    const fs::path run = MakeTempFolder();
    fs::copy(ReturningPlayerFolder(), run, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const Child child = RunChild({TESSIRO_GAME_BINARY, "--headless", "--frames", std::to_string(frames), "--data-dir",
                                  run.string()});
    std::error_code ec;
    fs::remove_all(run, ec);
    return child.ok ? child.cpuSeconds : -1;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double SdlProgramCpu() {
    const Child child = RunChild({TESSIRO_PROBE_BINARY, "sdl-frame", std::to_string(WIDTH), std::to_string(HEIGHT)});
    return child.ok ? child.cpuSeconds : -1;
}

// Each launch runs next to the floor program, one after the other, so a
// machine whose load changes during the run moves both alike; the figures
// are medians, which a launch slowed by a neighbour's burst does not move.
void BM_LaunchToHome(benchmark::State& state) {
    if (!LaunchReachesHome()) {
        state.SkipWithError("the launch does not reach the home screen by its last frame");
        return;
    }
    // The longer run and the bare load join each iteration too: what a frame
    // costs has differed by 30% between runs made a few seconds apart.
    std::vector<double> toHome, floors, perFrame, loadOnly;
    for (auto _ : state) {
        const double cpu = LaunchCpu(FRAMES_TO_HOME);
        const double floor = SdlProgramCpu();
        const double longer = LaunchCpu(FRAMES_TO_HOME + IDLE_FRAMES);
        if (cpu < 0 || floor < 0 || longer < 0) {
            state.SkipWithError(floor < 0 ? "the probe did not run" : "the game did not run");
            return;
        }
        toHome.push_back(cpu);
        floors.push_back(floor);
        perFrame.push_back((longer - cpu) / IDLE_FRAMES);
        // What starting the program costs before it does anything: loading
        // and linking its libraries.
        loadOnly.push_back(RunChild({TESSIRO_GAME_BINARY, "--help"}).cpuSeconds);
        state.SetIterationTime(cpu);
    }
    // The frames spent in designed waits cost what a frame of the game
    // costs, measured by running on past the home screen.
    const double frameCost = std::max(0.0, Median(perFrame));
    const double launch = Median(toHome) - frameCost * FRAMES_TO_HOME;
    state.counters["designed_wait_s"] = FRAMES_TO_HOME / 60.0;
    state.counters["wait_frames_ms"] = frameCost * FRAMES_TO_HOME * 1e3;
    state.counters["launch_minus_waits_ms"] = launch * 1e3;
    state.counters["floor_sdl_program_ms"] = Median(floors) * 1e3;
    state.counters["over_floor"] = launch / Median(floors);
    state.counters["program_load_ms"] = Median(loadOnly) * 1e3;
}
BENCHMARK(BM_LaunchToHome)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

void BM_Floor_SdlProgram(benchmark::State& state) {
    for (auto _ : state) {
        const double cpu = SdlProgramCpu();
        if (cpu < 0) {
            state.SkipWithError("the probe did not run");
            return;
        }
        state.SetIterationTime(cpu);
    }
}
BENCHMARK(BM_Floor_SdlProgram)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// The home screen standing still in a real window, per frame, next to a
// blank window cleared and presented at the same pace: the difference of a
// long and a short run of each, so start-up cancels out. Needs a display
// (xvfb-run ./bench/tessiro_bench).
void BM_WindowIdleHome(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    constexpr int SHORT_RUN = FRAMES_TO_HOME + 30, LONG_RUN = SHORT_RUN + 600;
    auto windowRun = [](int frames) {
        const fs::path run = MakeTempFolder();
        fs::copy(ReturningPlayerFolder(), run, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const Child child =
            RunChild({TESSIRO_GAME_BINARY, "--frames", std::to_string(frames), "--data-dir", run.string()});
        std::error_code ec;
        fs::remove_all(run, ec);
        return child.cpuSeconds;
    };
    auto blankRun = [](int frames) {
        return RunChild({TESSIRO_PROBE_BINARY, "window", std::to_string(WIDTH), std::to_string(HEIGHT),
                         std::to_string(frames)})
            .cpuSeconds;
    };
    double floor = 0;
    for (auto _ : state) {
        const double perFrame = (windowRun(LONG_RUN) - windowRun(SHORT_RUN)) / (LONG_RUN - SHORT_RUN);
        floor += (blankRun(LONG_RUN - SHORT_RUN + 60) - blankRun(60)) / (LONG_RUN - SHORT_RUN);
        state.SetIterationTime(std::max(perFrame, 0.0));
    }
    state.counters["floor_blank_window_us"] = floor / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_WindowIdleHome)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

// The first save of a process over the record an earlier process left,
// later saves and the write floor, in one fresh process per iteration; the
// time shown is the first save. The first save is held against a first
// plain write made in the same state by a process of its own (see the
// probe), later saves against the median plain write.
void BM_FirstSave(benchmark::State& state) {
    double first = 0, later = 0, floor = 0, firstFloor = 0;
    const auto probe = [](const char* mode, const fs::path& folder, std::string& output) {
        const Child seed = RunChild({TESSIRO_PROBE_BINARY, "save-seed", folder.string()});
        const Child child = seed.ok ? RunChild({TESSIRO_PROBE_BINARY, mode, folder.string()}) : seed;
        std::error_code ec;
        fs::remove_all(folder, ec);
        output = child.output;
        return child.ok;
    };
    for (auto _ : state) {
        std::string saved, plain;
        double f = 0, l = 0, w = 0, ff = 0;
        if (!probe("save", MakeTempFolder(), saved) || !probe("save-floor", MakeTempFolder(), plain) ||
            std::sscanf(saved.c_str(), "%lf %lf %lf", &f, &l, &w) != 3 || std::sscanf(plain.c_str(), "%lf", &ff) != 1) {
            state.SkipWithError("the probe did not run");
            return;
        }
        first += f;
        later += l;
        floor += w;
        firstFloor += ff;
        state.SetIterationTime(f / 1e6);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["later_save_us"] = later / n;
    state.counters["floor_write_us"] = floor / n;
    state.counters["first_floor_write_us"] = firstFloor / n;
    state.counters["first_over_first_floor"] = first / firstFloor;
    state.counters["later_over_floor"] = later / floor;
}
BENCHMARK(BM_FirstSave)->UseManualTime()->Iterations(8)->Unit(benchmark::kMicrosecond);

// A home-like screen: background art, a title, the song's name and maker, a
// pill button, a panel with a caption. Nothing on it moves.
void BuildHomeLikeScreen() {
    using namespace engine::ui;
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    Canvas* canvas = UiFactory::CreateCanvas("Home", 0, 0.5f);
    engine::Transform* root = canvas->transform();
    UiFactory::CreateImage("Background", root, "UI/bg_home", engine::Color::white(), {1080, 1920})
        ->rectTransform()
        ->Stretch(0, 0, 0, 0);
    UiFactory::CreateText("Title", root, "Tessiro", 96, engine::Color::white(), FontStyle::Bold, TextAnchor::MiddleCenter,
                          {900, 140})
        ->rectTransform()
        ->Place({0.5f, 0.5f}, {0, 420}, {900, 140});
    UiFactory::CreateText("Song", root, "Twinkle Twinkle Little Star", 56, engine::Color::white(), FontStyle::Bold,
                          TextAnchor::MiddleCenter, {1000, 90})
        ->rectTransform()
        ->Place({0.5f, 0.5f}, {0, 180}, {1000, 90});
    RectTransform* panel = UiFactory::CreatePanel("Card", root, {800, 300});
    panel->Place({0.5f, 0.5f}, {0, -400}, {800, 300});
    UiFactory::CreateText("Caption", panel, "Best 1234", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY)
        ->rectTransform()
        ->Place({0.5f, 0.5f}, {0, 0}, {600, 60});
    UiFactory::CreateButton("Play", root, "PLAY", ButtonStyle::Primary, {480, 120})
        ->rectTransform()
        ->Place({0.5f, 0.5f}, {0, -60}, {480, 120});
}

void BM_IdleHomeFrame(benchmark::State& state) {
    engine::testing::Harness h{{.width = WIDTH, .height = HEIGHT}};
    BuildHomeLikeScreen();
    h.Step(10);
    for (auto _ : state) h.Step();
}
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMicrosecond);

// SDL alone: a software renderer over a window-sized surface, one clear and
// one present a frame.
void BM_Floor_BlankFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 27, 31, 59, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Floor_BlankFrame)->Unit(benchmark::kMicrosecond);

// One full-screen translucent texture blended over the frame.
void BM_Floor_FullScreenBlendedBlit(benchmark::State& state) {
    BlendedBlitFloor floor(WIDTH, HEIGHT);
    for (auto _ : state) floor.Frame();
}
BENCHMARK(BM_Floor_FullScreenBlendedBlit)->Unit(benchmark::kMicrosecond);

std::string BundledChart() { return engine::Resources::LoadText("Music/turkish_march").value_or(""); }

// What a song load does with its chart: the loader's playability check, then
// the level loader turning it into tiles when the game scene opens.
void BM_SongLoad(benchmark::State& state) {
    using namespace Quofen::Brevani;
    engine::testing::Harness h{{.render = false}};
    const std::string text = BundledChart();
    auto session = std::make_shared<LocalGameSession>();
    GameplayPorts ports = GameplayPorts::Current();
    ports.Session = session;
    GameplayPorts::Set(ports);
    Quofen::SoundHooks::Current().IsChartPlayable = [](const std::string& chart, std::string* why, std::any* parsed) {
        return SongChart::IsPlayable(chart, why, parsed);
    };
    auto* loader = engine::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    // The floor, a bare parse of the same chart, runs beside each load so a
    // busy machine weighs on both alike.
    double loads = 0, parses = 0;
    for (auto _ : state) {
        std::string why;
        std::any parsed;
        const auto start = std::chrono::steady_clock::now();
        if (!Quofen::SoundHooks::CallIsChartPlayable(text, &why, &parsed)) {
            state.SkipWithError("the chart was refused");
            break;
        }
        session->SetChart(text, std::any_cast<SongChart::Shared>(parsed));
        benchmark::DoNotOptimize(loader->ParseSongToTile(session->Song));
        const auto loaded = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        const double load = std::chrono::duration<double>(loaded - start).count();
        loads += load;
        parses += std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded).count();
        state.SetIterationTime(load);
    }
    Quofen::SoundHooks::Reset();
    GameplayPorts::ResetToStandIns();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    if (parses > 0) {
        state.counters["floor_parse_us"] = parses / static_cast<double>(state.iterations()) * 1e6;
        state.counters["over_floor"] = loads / parses;
    }
}
BENCHMARK(BM_SongLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Floor_BareChartParse(benchmark::State& state) {
    const std::string text = BundledChart();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Floor_BareChartParse)->Unit(benchmark::kMicrosecond);

}  // namespace bench_costs
