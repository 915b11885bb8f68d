// One-shot measurements that need a fresh process, started by the
// benchmarks (bench_floors.cpp):
//
//   tessiro_bench_probe sdl-frame W H   an SDL program's whole life: a
//                                       software renderer over a W x H surface
//                                       clears and presents once, then exits
//   tessiro_bench_probe window W H N    a blank W x H window cleared and
//                                       presented N frames, paced to 60 Hz
//   tessiro_bench_probe save-seed DIR   a process that saves the record once
//                                       (the run before, for `save`)
//   tessiro_bench_probe save DIR        the first save of a process, later
//                                       saves, and a plain write+fsync+rename
//                                       of the same bytes; prints
//                                       "first_us later_us floor_us"
//   tessiro_bench_probe save-floor DIR  the floor for a first save: a fresh
//                                       process reads the record `save-seed`
//                                       left and replaces it with the same
//                                       bytes by a plain write+fsync+rename;
//                                       prints "first_floor_us"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/save/SaveStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

template <class F>
double Timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return Microseconds(std::chrono::steady_clock::now() - start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int SdlFrame(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 27, 31, 59, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}

int BlankWindow(int width, int height, int frames) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double last = SDL_GetPerformanceCounter() / frequency;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 27, 31, 59, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const double wait = last + 1.0 / 60 - SDL_GetPerformanceCounter() / frequency;
        if (wait > 0 && wait < 1) SDL_Delay(static_cast<Uint32>(wait * 1000));
        last = SDL_GetPerformanceCounter() / frequency;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// A player record of about 5 KB; `round` changes it so no save is a no-op.
std::string Record(int round) {
    std::string text = "{\"Name\":\"Player\",\"Coin\":" + std::to_string(1000 + round) + ",\"ListMusicData\":[";
    for (int i = 0; i < 95; ++i) {
        if (i) text += ",";
        text += "{\"SongID\":" + std::to_string(1000 + i) + ",\"HighScore\":" + std::to_string(12345 + i * 7) +
                ",\"HighStar\":" + std::to_string(i % 4) + "}";
    }
    return text + "]}";
}

bool PlainReplace(const std::filesystem::path& path, const std::string& bytes) {
    const std::string staging = path.string() + ".tmp";
    const int fd = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return ok && ::rename(staging.c_str(), path.c_str()) == 0;
}

// A player's first save of a launch replaces the record an earlier run
// left, after reading it, so `save` reads and then saves over the record
// `save-seed` wrote in a process of its own.
int Save(const std::filesystem::path& folder, bool seedOnly) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    const auto password = engine::SaveStore::ReadPasswordSetting(std::filesystem::path(TESSIRO_ASSETS_DIR) /
                                                                 engine::SaveStore::SETTINGS_RESOURCE);
    if (!password) return 1;
    engine::SaveStore::Configure(folder, {}, *password);
    if (seedOnly) return engine::SaveStore::SaveString("user_data", Record(0)) ? 0 : 1;
    // A launch reads the record before its first save, as the game does.
    bool ok = engine::SaveStore::LoadString("user_data").has_value();
    const double first = Timed([&] { ok = engine::SaveStore::SaveString("user_data", Record(100)) && ok; });
    std::vector<double> later, floor;
    for (int round = 1; round <= 21; ++round)
        later.push_back(Timed([&] { ok = engine::SaveStore::SaveString("user_data", Record(round)) && ok; }));
    const auto sealed = engine::platform::AtomicFile::Read(folder / "user_data");
    if (!ok || !sealed) return 1;
    // The floor replaces a file that is there too.
    ok = PlainReplace(folder / "plain_copy", *sealed) && ok;
    for (int round = 0; round < 21; ++round)
        floor.push_back(Timed([&] { ok = PlainReplace(folder / "plain_copy", *sealed) && ok; }));
    if (!ok) return 1;
    std::printf("%.1f %.1f %.1f\n", first, Median(later), Median(floor));
    return 0;
}

// A process's first flush after a quiet spell costs more than the flushes
// that follow it, whoever makes it, so a first save is held against a
// first plain write in a process that has done what a launch does first.
int SaveFloor(const std::filesystem::path& folder) {
    const auto sealed = engine::platform::AtomicFile::Read(folder / "user_data");
    if (!sealed) return 1;
    bool ok = true;
    const double first = Timed([&] { ok = PlainReplace(folder / "user_data", *sealed); });
    if (!ok) return 1;
    std::printf("%.1f\n", first);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "sdl-frame" && argc == 4) return SdlFrame(std::atoi(argv[2]), std::atoi(argv[3]));
    if (mode == "save" && argc == 3) return Save(argv[2], false);
    if (mode == "save-seed" && argc == 3) return Save(argv[2], true);
    if (mode == "save-floor" && argc == 3) return SaveFloor(argv[2]);
    if (mode == "window" && argc == 5) return BlankWindow(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: tessiro_bench_probe sdl-frame W H | window W H N | save-seed DIR | save DIR | save-floor DIR\n");
    return 2;
}
