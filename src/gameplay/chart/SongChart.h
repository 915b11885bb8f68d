#pragma once

#include "gamedata/chart/SongMusicDataModel.h"
#include "gameplay/chart/TileData.h"

#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quofen::Brevani {

// Reads a chart text and turns a chart into the play list of tiles.
//
// A chart arrives from a download or a file, so it is untrusted: Read refuses
// anything the play loop could not play safely (no events, a row duration that
// is not a positive finite number, times that are negative, not finite or so
// large that tile positions and hold scores stop being meaningful).
class SongChart {
public:
    // Longest position in a song's audio a chart may name. Songs last minutes;
    // an hour leaves room for anything real while keeping tile heights and
    // hold scores well inside float precision and int range.
    static constexpr float MAX_TIME_SECONDS = 3600.0f;
    // Charts are a few kilobytes; anything this large is not a chart.
    static constexpr std::size_t MAX_TEXT_BYTES = 16u * 1024u * 1024u;
    // A tile is short while it lasts at most this many row durations.
    static constexpr float LONG_TILE_FACTOR = 1.3f;

    struct ReadResult {
        std::optional<SongMusicDataModel> chart;
        std::string error; // why the chart was refused; empty on success
        explicit operator bool() const { return chart.has_value(); }
    };

    // Parses and checks a chart. Missing keys keep their defaults and unknown
    // keys are ignored; a field the play loop reads that has the wrong JSON
    // type refuses the chart.
    static ReadResult Read(std::string_view text);

    // The same check without keeping the chart: for the song loader, so that
    // a bad chart fails the load before the game scene opens.
    static bool IsPlayable(std::string_view text, std::string* error = nullptr);

    // The read chart as the song loader hands it to the game scene, so a
    // song load reads its chart once.
    using Shared = std::shared_ptr<const SongMusicDataModel>;
    // The check of IsPlayable that also keeps the chart, in `parsed`.
    static bool IsPlayable(std::string_view text, std::string* error, std::any* parsed);

    // One tile per event, two for a duet (the twin first), in file order.
    // Also rewrites chart.TilePerSecond to 1 / DurationNote.
    static std::vector<TileData> ToTiles(SongMusicDataModel& chart);
};

} // namespace Quofen::Brevani
