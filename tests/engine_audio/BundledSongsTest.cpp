// The songs the build generates: charts the game can play, audio whose
// notes sound where the chart puts its tiles, and the same bytes every run.
#include "AudioTestSupport.h"
#include "engine/audio/OggDecoder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <set>
#include <unistd.h>

using engine::audio::OggDecoder;
using engine::audio::PcmData;
namespace fs = std::filesystem;

namespace {

// One entry of the chart's eventList, its times in seconds on the same scale as the song's audio.
// An entry with Duet set counts as two tiles when a chart's total is taken.
struct Tile {
    double Start, End;
    bool Duet;
};

struct LoadedChart {
    std::string Name;
    // Length of one row in seconds, and the shortest a tile may be.
    double DurationNote = 0;
    double TilePerSecond = 0;
    std::vector<Tile> Tiles;
};

// Parses without checks of its own: a file that can't be opened or isn't JSON makes parse throw,
// and a missing key makes at() throw, so a bad chart fails the running test instead of loading
// half filled.
LoadedChart ReadChart(const fs::path& file) {
    std::ifstream in(file);
    const auto doc = nlohmann::json::parse(in);
    LoadedChart chart;
    // The stem keeps the _tutorial ending that IsTutorial looks for.
    chart.Name = file.stem().string();
    chart.DurationNote = doc.at("DurationNote").get<double>();
    chart.TilePerSecond = doc.at("TilePerSecond").get<double>();
    for (const auto& e : doc.at("eventList")) {
        chart.Tiles.push_back({e.at("StartTime").get<double>(), e.at("EndTime").get<double>(), e.at("IsDuet").get<bool>()});
    }
    return chart;
}

std::vector<fs::path> Charts() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(audiotest::GeneratedAssets() / "Music")) {
        if (entry.path().extension() == ".json") out.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the tests visit the charts in the same order
    // every time.
    std::sort(out.begin(), out.end());
    return out;
}

// Tutorial copies are left out of the song count and of the length limits, but meet the other
// chart and audio checks like any song.
bool IsTutorial(const std::string& name) { return name.ends_with("_tutorial"); }

// Root mean square of [from, from + span) seconds, mono.
double Loudness(const PcmData& pcm, double from, double span) {
    const auto rate = pcm.Info.SampleRate;
    // A window that starts before the audio is cut at frame 0. At 48000 frames a second, 10 ms is
    // 480 frames.
    const auto first = static_cast<long>(std::max(0.0, from) * rate);
    const auto last = std::min(static_cast<long>((from + span) * rate), static_cast<long>(pcm.Info.Frames));
    double sum = 0;
    for (long n = first; n < last; ++n) {
        // Samples of the channels are interleaved, so n * Channels is the first channel's sample
        // in frame n; the others are not read. Dividing by 32768 brings 16-bit values into -1 to
        // 1.
        const double s = pcm.Samples[static_cast<std::size_t>(n * pcm.Info.Channels)] / 32768.0;
        sum += s * s;
    }
    // A window wholly outside the audio has no frames and counts as silence, which also avoids
    // dividing by zero.
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

// A note starts near t when, at some moment within 20 ms of t, the next
// 10 ms are clearly louder than the 10 ms before.
bool HasOnsetNear(const PcmData& pcm, double t) {
    constexpr double WINDOW = 0.010;
    // Slides the pair of windows in 1 ms steps over 40 ms, so a note a little early or late still
    // counts.
    for (double at = t - 0.020; at <= t + 0.020; at += 0.001) {
        const double before = Loudness(pcm, at - WINDOW, WINDOW);
        const double after = Loudness(pcm, at, WINDOW);
        // Both limits are needed. After pure silence any sound passes the ratio, so the 0.02 floor
        // keeps faint noise out; within a held sound the ratio decides: with 0.05 before, the next
        // window must exceed 0.08.
        if (after > 0.02 && after > 1.6 * before) return true;
    }
    return false;
}

TEST(BundledSongs, EnoughSongsAndATutorialCopyOfTheFirst) {
    std::set<std::string> names;
    for (const auto& chart : Charts()) {
        names.insert(chart.stem().string());
        EXPECT_TRUE(fs::exists(fs::path(chart).replace_extension(".ogg"))) << chart;
    }
    // Tutorial copies add nothing here, so twelve different songs are needed however many copies
    // there are.
    int songs = 0;
    for (const auto& name : names) songs += IsTutorial(name) ? 0 : 1;
    EXPECT_GE(songs, 12);
    EXPECT_TRUE(names.contains("ode_to_joy"));
    EXPECT_TRUE(names.contains("ode_to_joy_tutorial"));
}

TEST(BundledSongs, EveryChartIsPlayableAndMatchesItsAudio) {
    for (const auto& file : Charts()) {
        SCOPED_TRACE(file.string());
        const LoadedChart chart = ReadChart(file);
        // Fatal, so a zero or tiny row length never reaches the division on the next line.
        ASSERT_GT(chart.DurationNote, 0.05);
        EXPECT_NEAR(chart.TilePerSecond, 1.0 / chart.DurationNote, 1e-3);

        int tiles = 0;
        for (std::size_t i = 0; i < chart.Tiles.size(); ++i) {
            const Tile& tile = chart.Tiles[i];
            tiles += tile.Duet ? 2 : 1;
            // At least a row long, and never overlapping the next tile.
            EXPECT_GE(tile.End - tile.Start, chart.DurationNote - 1e-3) << "tile " << i;
            // Tiles must be in time order, as each is compared only with the one after it. With a
            // row of 0.5 s, a tile starting at 1.0 must end at 1.499 or later, and the next may
            // start 1 ms before that end at the earliest.
            if (i + 1 < chart.Tiles.size()) {
                EXPECT_GE(chart.Tiles[i + 1].Start, tile.End - 1e-3) << "tile " << i;
            }
        }
        EXPECT_GE(tiles, 6);
        // Duets weigh in here: six single tiles and one duet make 8 and fail, while five singles
        // and one duet make 7 and pass.
        EXPECT_NE(tiles, 8);

        const auto info = OggDecoder::ReadInfo(audiotest::ReadBytes(fs::path(file).replace_extension(".ogg")));
        ASSERT_TRUE(info.has_value());
        const double seconds = info->LengthMs() / 1000.0;
        EXPECT_GT(seconds, chart.Tiles.back().End);
        // A tutorial copy has no length limits, but its audio must still outlast its last tile.
        if (!IsTutorial(chart.Name)) {
            EXPECT_GE(seconds, 40.0);
            EXPECT_LE(seconds, 120.0);
        }
    }
}

TEST(BundledSongs, TilesFallOnAudibleNotes) {
    for (const auto& file : Charts()) {
        SCOPED_TRACE(file.string());
        const LoadedChart chart = ReadChart(file);
        const auto pcm = OggDecoder::Decode(audiotest::ReadBytes(fs::path(file).replace_extension(".ogg")));
        ASSERT_TRUE(pcm.has_value());
        // Checks the first 20 tiles at most, or all of them in a shorter chart.
        for (std::size_t i = 0; i < std::min<std::size_t>(20, chart.Tiles.size()); ++i) {
            EXPECT_TRUE(HasOnsetNear(*pcm, chart.Tiles[i].Start)) << "tile " << i << " at " << chart.Tiles[i].Start;
        }
        // And the check is not fooled by any sound at all: the middle of a
        // long stretch between onsets has none.
        EXPECT_FALSE(HasOnsetNear(*pcm, chart.Tiles.back().End + 1.0));
    }
}

TEST(BundledSongs, TheGeneratorWritesTheSameBytesEveryRun) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("tessiro_songgen_" + std::to_string(::getpid()));
    const fs::path score = audiotest::SongScores() / "ode_to_joy.txt";
    // Two separate runs into two folders. Each run turns the one score into the song and its
    // tutorial copy, a chart and an audio file for both.
    for (const char* run : {"a", "b"}) {
        const std::string command =
            "'" + audiotest::SongGenerator().string() + "' song '" + score.string() + "' '" + (root / run).string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const char* name : {"ode_to_joy.json", "ode_to_joy.ogg", "ode_to_joy_tutorial.json", "ode_to_joy_tutorial.ogg"}) {
        const auto first = audiotest::ReadBytes(root / "a" / "Music" / name);
        // ReadBytes gives an empty vector for a file it can't open, so without this check two
        // missing files would compare as equal.
        ASSERT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, audiotest::ReadBytes(root / "b" / "Music" / name)) << name;
        // Also ties the build's own copy to the present score and generator, which comparing the
        // two runs alone would not.
        EXPECT_EQ(first, audiotest::ReadBytes(audiotest::SongFile(name))) << name << " differs from the build's copy";
    }
    fs::remove_all(root);
}

}  // namespace

// Each shipped song is a whole stream; any cut, and any damaged byte, is not.
TEST(BundledSongs, EveryShippedSongIsWholeAndNoCutOrDamagedCopyIs) {
    for (const auto& entry : fs::directory_iterator(audiotest::GeneratedAssets() / "Music")) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = audiotest::ReadBytes(entry.path());
        std::string why;
        EXPECT_TRUE(OggDecoder::IsComplete(bytes, &why)) << why;
        // Cuts range from an empty file to one that lacks just its last byte.
        for (const std::size_t keep : {std::size_t{0}, std::size_t{3}, std::size_t{27}, bytes.size() / 4,
                                       bytes.size() / 2, bytes.size() - 1}) {
            EXPECT_FALSE(OggDecoder::IsComplete(std::span(bytes).first(keep))) << "cut to " << keep;
        }
        auto damaged = bytes;
        // Flipping one bit with xor is certain to change the byte. The length stays the same, so
        // only a check of the contents can notice.
        damaged[damaged.size() / 2] ^= 0x40;
        EXPECT_FALSE(OggDecoder::IsComplete(damaged, &why));
        EXPECT_EQ(why, "a page is damaged");
        auto longer = bytes;
        longer.push_back(0);
        EXPECT_FALSE(OggDecoder::IsComplete(longer)) << "bytes after the stream's end";
    }
}
