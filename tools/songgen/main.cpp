// Writes the bundled songs (chart + audio, from the same score, so tiles and
// music agree by construction) and the sound effects with their bank
// manifest. Run by the build; output is the same bytes on every run.
#include "Arrangement.h"
#include "Chart.h"
#include "OggWriter.h"
#include "Piano.h"
#include "Score.h"
#include "SoundEffects.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace tools::songgen;

namespace {

// Both limits are inclusive and count the tail: a song whose last tile ends at 38 s just passes.
constexpr double MIN_SECONDS = 40.0;
constexpr double MAX_SECONDS = 120.0;
constexpr double TAIL_SECONDS = 2.0;  // the last note rings into this

// Binary mode keeps the bytes as they are on each platform; an empty file gives an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Through a temporary file, so an interrupted build never leaves half a file
// that looks up to date.
void WriteFile(const fs::path& file, const void* data, std::size_t size) {
    fs::create_directories(file.parent_path());
    const fs::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so buffered bytes reach the disk
        // first and Windows does not refuse to move an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // Replaces an existing target. The temporary file lies in the same folder, so the move never
    // crosses file systems.
    fs::rename(temporary, file);
}

void WriteText(const fs::path& file, const std::string& text) { WriteFile(file, text.data(), text.size()); }

// The stem loses the folder and the last extension: "songs/ode_to_joy.txt" gives "ode_to_joy",
// while "Ode.txt" is refused for its capital. The result names the output files.
std::string SongName(const fs::path& scoreFile) {
    const std::string name = scoreFile.stem().string();
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
        throw std::runtime_error(scoreFile.string() + ": a song's file name is lower case, digits and '_'");
    }
    return name;
}

double AudioSeconds(const Chart& chart) { return chart.LastEndTime() + TAIL_SECONDS; }

void CheckTiles(const std::string& name, const Chart& chart) {
    const int tiles = chart.TileCount();
    // Fewer than 6 tiles, or exactly 8, break the play screen's first layout.
    if (tiles < 6 || tiles == 8) {
        throw std::runtime_error(name + ": " + std::to_string(tiles) + " tiles (need at least 6, and not 8)");
    }
}

// Chart and arrangement come from the same score, and the audio length from the chart. The tile
// check runs before the slow rendering and before either file is written, so a refused song leaves
// no output.
void WriteSong(const std::string& name, const Score& score, const fs::path& assets) {
    const Chart chart = Chart::FromScore(score);
    CheckTiles(name, chart);
    const auto samples = Piano::Render(Arrangement::Of(score), AudioSeconds(chart));
    // The serial is derived from the name instead of drawn at random, which keeps the encoded
    // bytes repeatable.
    const auto ogg = OggWriter::Encode(samples, Piano::SAMPLE_RATE, OggWriter::SerialFor(name), score.Title,
                                       score.Author);
    WriteText(assets / "Music" / (name + ".json"), chart.ToJson());
    WriteFile(assets / "Music" / (name + ".ogg"), ogg.data(), ogg.size());
}

// The length limits apply to the full song alone; a tutorial cut may be shorter than 40 s but must
// still pass CheckTiles. The full song is written first, so its files stay even if the tutorial is
// then refused.
int Song(const fs::path& scoreFile, const fs::path& assets) {
    const std::string name = SongName(scoreFile);
    const Score score = Score::Parse(ReadText(scoreFile), scoreFile.string());
    const double seconds = AudioSeconds(Chart::FromScore(score));
    if (seconds < MIN_SECONDS || seconds > MAX_SECONDS) {
        throw std::runtime_error(name + ": lasts " + std::to_string(seconds) + " s (allowed 40 to 120)");
    }
    WriteSong(name, score, assets);
    if (score.TutorialTiles > 0) WriteSong(name + "_tutorial", score.FirstTiles(score.TutorialTiles), assets);
    return 0;
}

int Effects(const fs::path& assets) {
    const auto effects = SoundEffects::All();
    for (const auto& effect : effects) {
        const auto ogg = OggWriter::Encode(effect.Samples, Piano::SAMPLE_RATE, OggWriter::SerialFor(effect.FileName),
                                           effect.EventPath, "tessiro");
        WriteFile(assets / "Audio" / "SFX" / effect.FileName, ogg.data(), ogg.size());
    }
    // Written last, so a first run that fails midway leaves no manifest naming absent samples.
    WriteText(assets / "Audio" / "Banks.json", SoundEffects::ManifestJson(effects));
    return 0;
}

// The catalogue facts of each song, for whoever writes the song list.
int List(int count, char** files) {
    std::cout << "download name\ttitle\tauthor\tdifficulty\tseconds\ttiles\ttiles per second\n";
    for (int i = 0; i < count; ++i) {
        const fs::path file = files[i];
        const Score score = Score::Parse(ReadText(file), file.string());
        auto line = [&](const std::string& name, const Score& s) {
            const Chart chart = Chart::FromScore(s);
            // The rate leaves out the tail that the seconds column includes: 120 tiles ending at
            // 60 s print as 62.0 seconds and 2.00 tiles per second.
            std::printf("%s\t%s\t%s\t%s\t%.1f\t%d\t%.2f\n", name.c_str(), s.Title.c_str(), s.Author.c_str(),
                        s.Difficulty.c_str(), AudioSeconds(chart), chart.TileCount(),
                        chart.TileCount() / chart.LastEndTime());
        };
        line(SongName(file), score);
        if (score.TutorialTiles > 0) line(SongName(file) + "_tutorial", score.FirstTiles(score.TutorialTiles));
    }
    return 0;
}

int Usage() {
    std::cerr << "usage: tessiro_songgen song SCORE.txt ASSETS_DIR\n"
                 "       tessiro_songgen sfx ASSETS_DIR\n"
                 "       tessiro_songgen list SCORE.txt...\n";
    return 2;
}

}  // namespace

// Exit codes are 0 for success, 1 for an exception and 2 for a wrong command line. The argument
// counts include the program name and the command, so "list" with three scores has argc 5 and
// passes on 3.
int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "song" && argc == 4) return Song(argv[2], argv[3]);
        if (command == "sfx" && argc == 3) return Effects(argv[2]);
        if (command == "list" && argc > 2) return List(argc - 2, argv + 2);
        return Usage();
    } catch (const std::exception& error) {
        std::cerr << "tessiro_songgen: " << error.what() << "\n";
        return 1;
    }
}
