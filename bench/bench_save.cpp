// What one save of the player record costs: a ~5 KB record written through
// the encrypted store to a real folder (seal, temp file, flushes, backup
// link, rename) and read back.
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/save/SaveStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench_save {

struct SongBest {
    int SongID = 0;
    int HighScore = 0;
    int HighStar = 0;
};
TESSIRO_RECORD(SongBest, SongID, HighScore, HighStar)

struct PlayerRecord {
    std::string Name = "Player";
    std::string FirstTimePlayGame = "12/25/2024 13:05:09";
    int Coin = 1250;
    std::vector<int> ListSongOwned;
    std::vector<SongBest> ListMusicData;
};
TESSIRO_RECORD(PlayerRecord, Name, FirstTimePlayGame, Coin, ListSongOwned, ListMusicData)

PlayerRecord MakeRecord() {
    PlayerRecord record;
    // Values follow from i alone, so the record is the same in each run: the last song, i = 94,
    // gets SongID 1094, HighScore 12345 + 658 = 13003 and HighStar 2.
    for (int i = 0; i < 95; ++i) {
        record.ListSongOwned.push_back(1000 + i);
        record.ListMusicData.push_back({1000 + i, 12345 + i * 7, i % 4});
    }
    return record;
}

class SaveFolder {
public:
    SaveFolder() {
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tessiro-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) m_path = made;
        // Drops log lines, so writing them adds nothing to the measured times.
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        // A fixed benchmark password: this folder is thrown away afterwards.
        engine::SaveStore::Configure(m_path, {}, "benchmark-only");
    }
    ~SaveFolder() {
        // The store's settings and the log sink are static and outlive this object, so both are
        // reset before the folder goes.
        engine::SaveStore::UseMemory();
        engine::Log::SetSink(nullptr);
        std::error_code ec;
        // The error_code form reports failure without throwing; an exception leaving a destructor
        // would end the program.
        std::filesystem::remove_all(m_path, ec);
    }

private:
    std::filesystem::path m_path;
};

void BM_SaveRecord(benchmark::State& state) {
    SaveFolder folder;
    const PlayerRecord record = MakeRecord();
    state.counters["record_bytes"] = static_cast<double>(engine::json::ToText(record).size());
    // Turning the record into text is inside the timed loop, so the result covers it as well as
    // the save.
    for (auto _ : state) benchmark::DoNotOptimize(engine::SaveStore::SaveString("user_data", engine::json::ToText(record)));
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    SaveFolder folder;
    // Saved once, untimed, so the loop has a record to read; parsing is timed along with the load.
    engine::SaveStore::SaveString("user_data", engine::json::ToText(MakeRecord()));
    for (auto _ : state) {
        const auto text = engine::SaveStore::LoadString("user_data");
        benchmark::DoNotOptimize(engine::json::FromText<PlayerRecord>(text.value_or("")));
    }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace bench_save
