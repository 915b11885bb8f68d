// What a player feels of the tile gameplay: one frame of play, and reading a
// chart when the game scene opens.
#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "gameplay/chart/SongChart.h"
#include "engine/core/GameObject.h"
#include "gameplay/play/BrevaniGamePlay.h"
#include "gameplay/ports/ClockMusicPlayer.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/LocalGameSession.h"
#include "gameplay/ports/LocalGameplayEvents.h"
#include "gameplay/scene/GameSceneBuilder.h"

#include <nlohmann/json.hpp>

using namespace Quofen::Brevani;

namespace {

// Short taps with a long hold every fourth event, looping for as long as the
// benchmark runs.
std::string LoopingChart() {
    nlohmann::ordered_json root;
    root["DurationNote"] = 0.5;
    auto& events = root["eventList"] = nlohmann::ordered_json::array();
    for (int i = 0; i < 64; ++i) {
        const double t = 1.0 + 0.5 * i;
        events.push_back({{"StartTime", t}, {"EndTime", i % 4 == 3 ? t + 0.5 : t + 0.1}, {"IsDuet", i % 8 == 5}});
    }
    return root.dump();
}

} // namespace

static void PlayFrames(benchmark::State& state, bool render) {
    engine::testing::Harness h{{.render = render}};
    auto session = std::make_shared<LocalGameSession>();
    session->ChartText = LoopingChart();
    session->BattleOnline = true;   // the chart loops, so play never runs out
    session->AutoPlaySwitch = true; // passing tiles press themselves, so play never ends
    GameplayPorts::Set({std::make_shared<LocalGameplayEvents>(), std::make_shared<ClockMusicPlayer>(), session});
    GameSceneBuilder::Options options;
    options.seed = 7;
    GameScene scene = GameSceneBuilder::Build(options);
    h.Step();
    // Two fingers held on the board from before play starts.
    engine::Input::FeedPointerDown(1, {100, 300});
    engine::Input::FeedPointerDown(2, {400, 500});
    h.Step();
    scene.play->StartGame(0.0f);
    h.Step(30);
    const float startY = scene.container->transform()->position().y;
    const int startGenerated = scene.play->NumTileGenerated();
    for (auto _ : state) h.Step();
    // Proof that the frames measured were frames of play.
    state.counters["playing"] = scene.play->CurrentGameStage == GameStage::Playing ? 1 : 0;
    state.counters["scrolled"] = startY - scene.container->transform()->position().y;
    state.counters["tiles_made"] = scene.play->NumTileGenerated() - startGenerated;
    state.counters["live_tiles"] = static_cast<double>(scene.play->LiveTiles().size());
    state.counters["fingers"] = static_cast<double>(engine::Input::touchCount());
    scene = {};
    GameplayPorts::ResetToStandIns();
}

static void BM_GameplayFrame(benchmark::State& state) { PlayFrames(state, false); }
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

// The same, drawn into a window-sized software frame.
static void BM_GameplayFrameDrawn(benchmark::State& state) { PlayFrames(state, true); }
BENCHMARK(BM_GameplayFrameDrawn)->Unit(benchmark::kMicrosecond);

static void BM_ChartToTiles(benchmark::State& state) {
    const std::string text = engine::Resources::LoadText("Music/turkish_march").value_or(LoopingChart());
    for (auto _ : state) {
        auto read = SongChart::Read(text);
        auto tiles = SongChart::ToTiles(*read.chart);
        benchmark::DoNotOptimize(tiles.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ChartToTiles)->Unit(benchmark::kMicrosecond);
