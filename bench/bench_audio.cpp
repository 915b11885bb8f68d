// What loading a song's audio costs: OpenAL decodes the whole song up front.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/Sound.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector rather than an error, so a caller notices
// only when it uses the bytes.
std::vector<std::uint8_t> SongBytes() {
    std::ifstream in(std::filesystem::path(TESSIRO_GENERATED_ASSETS_DIR) / "Music" / "jingle_bells.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_DecodeSong(benchmark::State& state) {
    // Read once before the loop, so disk time stays out of the decode figure.
    const auto bytes = SongBytes();
    for (auto _ : state) {
        auto pcm = engine::audio::OggDecoder::Decode(bytes);
        if (!pcm) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            state.SkipWithError("no song to decode; build the assets first");
            break;
        }
        benchmark::DoNotOptimize(pcm->Samples.data());
    }
}
BENCHMARK(BM_DecodeSong)->Unit(benchmark::kMillisecond);

// The silent device only reads the headers.
void BM_CreateSongSilently(benchmark::State& state) {
    const auto bytes = SongBytes();
    // One system serves all iterations, so its creation is not timed; its clock stays at 0.
    auto system = engine::audio::AudioSystem::Create({engine::audio::AudioBackendKind::Null, [] { return 0.0; }});
    for (auto _ : state) benchmark::DoNotOptimize(system->CreateSoundFromMemory(bytes));
}
BENCHMARK(BM_CreateSongSilently)->Unit(benchmark::kMicrosecond);

}  // namespace
