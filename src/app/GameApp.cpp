#include "app/GameApp.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "app/SceneList.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ScreenPlatforms.h"

namespace tessiro::app {
namespace {
// Flags of the form --name [value].
struct CommandLineView {
    std::vector<std::string> args;
    std::string error;
    explicit CommandLineView(std::vector<std::string> a) : args(std::move(a)) {}
    bool Has(const std::string& name) const {
        for (auto& a : args)
            if (a == "--" + name) return true;
        return false;
    }
    std::optional<std::string> Get(const std::string& name) const {
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--" + name) return args[i + 1];
        return std::nullopt;
    }
    int GetInt(const std::string& name, int fallback) const {
        auto v = Get(name);
        if (!v) return fallback;
        try {
            return std::stoi(*v);
        } catch (...) {
            return fallback;
        }
    }
};
}  // namespace

std::string Usage() {
    return "usage: tessiro [options]\n"
           "  --headless          draw offscreen, no window, fixed 60 Hz clock\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot PATH   write the last frame as PNG (with --frames)\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "  --seed N            seed for every random choice\n"
           "  --verbose           keep logging on\n"
           "  --help              this text\n";
}

int Run(const std::vector<std::string>& args) {
    CommandLineView cmd(args);
    if (!cmd.error.empty()) {
        std::fprintf(stderr, "tessiro: %s\n%s", cmd.error.c_str(), Usage().c_str());
        return 2;
    }
    if (cmd.Has("help")) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    const bool headless = cmd.Has("headless");
    const int frames = cmd.GetInt("frames", headless ? 300 : -1);
    const auto screenshot = cmd.Get("screenshot");
    engine::Log::SetEnabled(cmd.Has("verbose"));

    engine::App::Options options;
    if (headless) options.clock = std::make_shared<engine::FixedStepClock>(1.0 / 60.0);
    engine::App app(options);

    std::unique_ptr<engine::ScreenPlatform> screen;
    if (!headless) {
        screen = engine::WindowPlatform::Open("Tessiro", options.width, options.height);
        if (!screen) engine::Log::Warning("No window could be opened; running offscreen");
    }
    if (!screen) screen = std::make_unique<engine::HeadlessPlatform>(options.width, options.height);
    engine::ScreenPlatform* screenPtr = screen.get();
    app.SetPlatform(std::move(screen));

    engine::SceneManager::SetBuildList(BuildSceneList());
    engine::SceneManager::LoadScene(0);

    for (int frame = 0; !app.quitRequested() && (frames < 0 || frame < frames); ++frame) app.Tick();

    int code = 0;
    if (screenshot) {
        if (screenPtr->SaveScreenshot(*screenshot)) {
            engine::Log::Info("Screenshot written to " + *screenshot);
        } else {
            std::fprintf(stderr, "tessiro: could not write %s\n", screenshot->c_str());
            code = 1;
        }
    }
    app.NotifyQuit();
    return code;
}

}  // namespace tessiro::app
