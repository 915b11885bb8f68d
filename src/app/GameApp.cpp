#include "app/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "app/AutoplayDriver.h"
#include "app/InputScript.h"
#include "gameplay/scene/AutoPlayer.h"
#include "app/CommandLineFlags.h"
#include "home/startup/GameInitializer.h"
#include "app/SceneList.h"
#include "app/SubsystemWiring.h"
#include "backend/ConnectionConfigurations.h"
#include "engine/i18n/Culture.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "framework/analytics/FrameworkServices.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "framework/scenes/UiDemoScene.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/popup/SaveFailureNotice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "gamedata/config/GameDataSettings.h"
#include "gamedata/game/GameManager.h"
#include "gameplay/ports/LocalGameSession.h"
#include "gameplay/scene/GameSceneBuilder.h"
#include "gameplay/scene/GameplayLaunch.h"
#include "engine/render/ScreenPlatforms.h"
#include "pvp/battle/BattleRandom.h"
#include "home/xmas/XMasRandom.h"
#include "pvp/matching/BattleCommandLine.h"

namespace tessiro::app {

std::string Usage() { return engine::CommandLine::HelpText(CommandLineFlags()); }

int Run(const std::vector<std::string>& args) {
    // Everything the line holds is checked before anything runs.
    engine::CommandLine cmd(args, CommandLineFlags());
    const auto framesArg = cmd.TryGetInt("frames");
    if (!cmd.Ok()) {
        for (auto& e : cmd.Errors()) std::fprintf(stderr, "tessiro: %s\n", e.c_str());
        std::fprintf(stderr, "%s", Usage().c_str());
        return 2;
    }
    if (cmd.Has("help")) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (auto url = cmd.Get("storage-url")) {
        if (url->rfind("http://", 0) != 0 && url->rfind("https://", 0) != 0) {
            std::fprintf(stderr, "tessiro: --storage-url: '%s' is not an http:// or https:// address\n", url->c_str());
            return 2;
        }
        Quofen::GameDataSettings::SetStorageOverride(*url);
    }
    bool headless = cmd.Has("headless");
    const auto screenshot = cmd.Get("screenshot");
    // The game switches logging off as it starts; developers and tests keep it.
    engine::Log::SetEnabled(cmd.Has("verbose"));
    Quofen::QFLog::SetKeepLogging(cmd.Has("verbose"));
    if (auto dir = cmd.Get("data-dir")) engine::platform::SetDataFolder(*dir);
    // Dates kept as text follow the device's culture, as on the phone.
    engine::Culture::SetCurrent(engine::Culture::FromEnvironment());

    engine::App::Options options;
    if (headless) options.clock = std::make_shared<engine::FixedStepClock>(1.0 / 60.0);
    engine::App app(options);
    engine::Prefs::Use(engine::PrefsStore::OpenFile(engine::platform::DataFolder() / "prefs.json"));
    {
        const auto& r = engine::Resources::roots();
        if (!engine::SaveStore::ConfigureFromSettings(engine::platform::DataFolder(), {r.begin(), r.end()}))
            engine::Log::Error("The save store has no password setting; saves are off");
    }
    // Preferences reach the disk at most once a second while playing (each
    // write is flushed to the device), and at once when the app goes to the
    // background; quitting writes whatever is left.
    double lastPrefsFlush = 0;
    app.AddFrameHook(engine::FramePhase::EndOfFrame, [&app, &lastPrefsFlush] {
        const double now = app.time().unscaledTime;
        if (now - lastPrefsFlush < 1.0 && !app.isPaused() && app.isFocused()) return;
        lastPrefsFlush = now;
        if (!engine::Prefs::FlushIfDirty()) Quofen::SaveFailureNotice::Report("the preferences");
    });

    std::unique_ptr<engine::ScreenPlatform> screen;
    if (!headless) {
        screen = engine::WindowPlatform::Open("Tessiro", options.width, options.height);
        if (!screen) {
            engine::Log::Warning("No window could be opened; running offscreen");
            headless = true;
        }
    }
    // Offscreen runs end by themselves; a window runs until it is closed.
    const int frames = framesArg ? static_cast<int>(*framesArg) : (headless ? 300 : -1);
    if (!screen) screen = std::make_unique<engine::HeadlessPlatform>(options.width, options.height);
    engine::ScreenPlatform* screenPtr = screen.get();
    app.SetPlatform(std::move(screen));

    // Offscreen runs are silent and follow the fixed clock exactly.
    if (headless) {
        engine::audio::AudioSettings audio;
        audio.Backend = engine::audio::AudioBackendKind::Null;
        audio.Clock = [] { return engine::Time::unscaledTimeAsDouble(); };
        Quofen::SoundManager::UseAudioSystem(engine::audio::AudioSystem::Create(audio));
    }
    // --seed N fixes every random choice of play (tile columns), so a run repeats.
    if (auto seed = cmd.TryGetInt("seed")) {
        Quofen::Brevani::GameSceneBuilder::DefaultOptions().seed = static_cast<std::uint32_t>(*seed);
        Quofen::BattleRandom::Seed(static_cast<std::uint32_t>(*seed));
        Quofen::Tessiro::XMasRandom::Seed(static_cast<std::uint32_t>(*seed));
    } else if (headless) {
        // An offscreen run repeats itself: its tiles fall as with --seed 0.
        Quofen::Brevani::GameSceneBuilder::DefaultOptions().seed = 0;
    }
    // --gameserver-url points the backend at another game server (make play's stand-in).
    Quofen::NakamaClient::ConnectionConfigurations::OverrideServerUri(cmd.Get("gameserver-url"));
    // --battle MODE opens matchmaking in that mode on the home screen.
    std::optional<Quofen::BattleMode> battle;
    if (auto mode = cmd.Get("battle")) {
        battle = Quofen::BattleCommandLine::ParseMode(*mode);
        if (!battle) {
            std::fprintf(stderr, "tessiro: unknown battle mode '%s' (known: Amateur, Professional, SuperStar)\n",
                         mode->c_str());
            return 2;
        }
    }
    WireSubsystems({.offline = cmd.Has("offline"), .roomsUrl = cmd.Get("rooms-url"), .offscreen = headless});
    if (battle) Quofen::BattleCommandLine::Arm(*battle);
    Quofen::StartFrameworkServices(cmd);
    // --demo NAME shows shared UI pieces on their own (a one-scene list).
    engine::SceneManager::SetBuildList(BuildSceneList());
    if (auto demo = cmd.Get("demo"))
        for (const auto& d : Quofen::UiDemoScene::Demos())
            if (d.Name == *demo) engine::SceneManager::SetBuildList({{"UiDemo", d.Build}});
    // --song ID plays a song of the catalogue in force (the shipped one or
    // a downloaded one) once start-up has loaded the game data and the
    // player record, so the game ends on its result screen and the result is
    // saved; --autoplay lets the built-in player press the tiles (headless
    // runs then end on the result screen). A shipped song's chart is checked
    // before anything runs; a song no catalogue lists ends the run with 2.
    int resultShownAt = -1;
    bool songMissing = false;
    bool songFailed = false;
    const auto runLife = std::make_shared<int>(0);
    if (auto song = cmd.TryGetInt("song")) {
        std::string error;
        Quofen::Brevani::LocalGameSession check;
        using Quofen::Brevani::GameplayLaunch;
        const int id = static_cast<int>(*song);
        const bool shipped = GameplayLaunch::IsInShippedCatalogue(id);
        if (!shipped && !GameplayLaunch::IsInStoredCatalogue(id, engine::platform::DataFolder()))
            error = "no song with id " + std::to_string(id);
        else if (shipped) GameplayLaunch::PrepareBundledSong(id, check, &error);
        if (!error.empty()) {
            std::fprintf(stderr, "tessiro: song %d cannot be played: %s\n", id, error.c_str());
            return 2;
        }
        Quofen::Tessiro::GameInitializer::RequestSong(static_cast<int>(*song), [&app, &songMissing](int id) {
            std::fprintf(stderr, "tessiro: song %d cannot be played: no catalogue lists it\n", id);
            songMissing = true;
            app.Quit();
        });
        if (headless && cmd.Has("autoplay")) {
            engine::SceneManager::activeSceneChanged().Connect(nullptr, [&app, &resultShownAt](engine::Scene*,
                                                                                                engine::Scene& next) {
                if (next.name != "GameResult" || resultShownAt >= 0) return;
                resultShownAt = app.time().frameCount;
                if (auto* game = Quofen::GameManager::TryGetInstance())
                    std::printf("game over: score %d, stars %d\n", game->Song_CurrentScore, game->Song_CurrentStar);
            });
            // Nobody presses Reload on an offscreen run: a song that fails
            // to load ends it, and the exit code says so.
            Quofen::EventDispatcher::Instance()->RegisterListener(
                Quofen::QFEventID::LoadSongFailed,
                Quofen::EventListener::Keyed(runLife, runLife.get(), "scripted-song-failed",
                                             [&app, &songFailed](const Quofen::EventParam&) {
                                                 songFailed = true;
                                                 app.Quit();
                                             }));
        }
    }
    // --input-script FILE presses and types as the file says; a file that
    // does not read as steps ends the run before anything starts.
    std::optional<InputScript> script;
    if (auto file = cmd.Get("input-script")) {
        std::string error;
        script = InputScript::Load(*file, error);
        if (!script) {
            std::fprintf(stderr, "tessiro: %s\n", error.c_str());
            return 2;
        }
    }
    if (cmd.Has("autoplay")) AutoplayDriver::Install();
    if (auto missAt = cmd.TryGetInt("autoplay-miss-at")) Quofen::Brevani::AutoPlayer::StopAtScore = static_cast<int>(*missAt);
    engine::SceneManager::LoadScene(0);

    // Offscreen, only the frame of the screenshot is drawn.
    if (headless) screenPtr->SetRenderEnabled(false);
    // A battle talks to a room service and a peer that live in wall-clock
    // time, so an offscreen battle run keeps its fixed steps to that pace.
    const bool paced = headless && battle.has_value();
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 0; !app.quitRequested() && (frames < 0 || frame < frames); ++frame) {
        if (script) script->BeforeFrame(app.time().unscaledDeltaTime);
        app.Tick();
        if (script) {
            script->AfterFrame(*screenPtr);
            if (script->failed() || script->quitRequested()) app.Quit();
        }
        // A scripted game ends half a second into its result screen, once the
        // result has been stored.
        if (resultShownAt >= 0 && app.time().frameCount >= resultShownAt + 30) app.Quit();
        if (paced) std::this_thread::sleep_until(started + std::chrono::microseconds(1'000'000LL * (frame + 1) / 60));
    }

    if (const engine::Scene* scene = engine::SceneManager::GetActiveScene())
        engine::Log::Info("The run ends on scene " + scene->name + " after " +
                          std::to_string(app.time().frameCount) + " frames");
    int code = songMissing ? 2 : 0;
    if (script && script->failed()) {
        std::fprintf(stderr, "tessiro: input script stopped at %s\n", script->failure().c_str());
        code = InputScript::EXIT_FAILED;
    }
    if (songFailed && resultShownAt < 0) {
        std::fprintf(stderr, "tessiro: song %lld could not be loaded\n", static_cast<long long>(*cmd.TryGetInt("song")));
        code = 4;
    }
    if (screenshot) {
        screenPtr->SetRenderEnabled(true);
        screenPtr->Render();
        if (screenPtr->SaveScreenshot(*screenshot)) {
            engine::Log::Info("Screenshot written to " + *screenshot);
        } else {
            std::fprintf(stderr, "tessiro: could not write %s\n", screenshot->c_str());
            code = 1;
        }
    }
    app.NotifyQuit();
    if (!engine::Prefs::FlushIfDirty()) Quofen::SaveFailureNotice::Report("the preferences");
    // Nobody watches a headless run's screen: a save that failed must show
    // in how it ends.
    if (headless && Quofen::SaveFailureNotice::HasFailed()) {
        std::fprintf(stderr, "tessiro: progress could not be saved (see the log with --verbose)\n");
        if (code == 0) code = 3;
    }
    return code;
}

}  // namespace tessiro::app
