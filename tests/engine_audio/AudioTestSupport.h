#pragma once
// Where the generated songs and effects are, a clock the tests step by hand
// and a catcher for log lines.
#include "engine/core/Log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace audiotest {

inline std::filesystem::path GeneratedAssets() { return TESSIRO_GENERATED_ASSETS_DIR; }
inline std::filesystem::path SongFile(const std::string& name) { return GeneratedAssets() / "Music" / name; }
inline std::filesystem::path EffectFile(const std::string& name) { return GeneratedAssets() / "Audio" / "SFX" / name; }
// The build puts the generator beside the generated assets' build tree.
inline std::filesystem::path SongGenerator() {
    return GeneratedAssets().parent_path() / "tools" / "songgen" / "tessiro_songgen";
}
inline std::filesystem::path SongScores() {
    return std::filesystem::path(TESSIRO_ASSETS_DIR).parent_path() / "assets-src" / "songs";
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SteppedClock {
    double Now = 100.0;  // anything but zero, so nothing relies on the origin
    auto Function() {
        return [this] { return Now; };
    }
};

// Collects log lines while alive.
class LogCatcher {
public:
    LogCatcher() {
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { Lines.push_back(line); });
    }
    ~LogCatcher() { engine::Log::SetSink({}); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    int CountContaining(const std::string& text) const {
        int count = 0;
        for (const auto& line : Lines) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::string> Lines;
};

}  // namespace audiotest
