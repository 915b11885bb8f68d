/*
 * Groups melody notes into tiles and writes them out as JSON. FromScore first gathers tiles in
 * score units, where passing notes lengthen the tile before them, and turns them into seconds once
 * they are complete. ToJson then prints the stored result, so the chart must be filled first.
 */
#include "Chart.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tools::songgen {

Chart Chart::FromScore(const Score& score) {
    Chart chart;
    chart.SongName = score.Title;
    chart.DurationNote = score.SecondsPerUnit();

    struct Open {
        double StartUnits;
        double Units;
        bool Duet;
        int Notes;
    };
    std::vector<Open> open;
    double at = 0;
    bool extending = false;
    for (const auto& note : score.Melody) {
        if (note.Pitches.empty()) {
            extending = false;
        } else if (note.Passing && extending) {
            // Lengths 1, 0.5 and 0.5, the last two passing, become one tile of 2 units; Duet stays
            // as the first note set it.
            open.back().Units += note.Length;
            open.back().Notes += static_cast<int>(note.Pitches.size());
        } else {
            open.push_back({at, note.Length, note.Pitches.size() == 2, static_cast<int>(note.Pitches.size())});
            extending = true;
        }
        at += note.Length;
    }
    for (const auto& tile : open) {
        // Checked after merging, so a half-unit note followed by a half-unit passing note is long
        // enough; the tolerance absorbs error from adding fractions.
        if (tile.Units < 1 - 1e-9) {
            throw ScoreError(score.Title + ": the tile at unit " + std::to_string(tile.StartUnits) +
                             " is shorter than one row");
        }
        chart.Tiles.push_back({score.SecondsAt(tile.StartUnits), score.SecondsAt(tile.StartUnits + tile.Units),
                               tile.Duet, tile.Notes});
    }
    return chart;
}

int Chart::TileCount() const {
    int count = 0;
    for (const auto& tile : Tiles) count += tile.IsDuet ? 2 : 1;
    return count;
}

std::string Chart::ToJson() const {
    nlohmann::ordered_json doc;
    doc["SongName"] = SongName;
    doc["DurationNote"] = DurationNote;
    // The inverse of DurationNote to four decimals: 0.25 gives 4.
    doc["TilePerSecond"] = std::round(10000.0 / DurationNote) / 10000.0;
    auto& events = doc["eventList"] = nlohmann::ordered_json::array();
    for (const auto& tile : Tiles) {
        events.push_back({{"StartTime", tile.StartTime},
                          {"EndTime", tile.EndTime},
                          {"IsDuet", tile.IsDuet},
                          {"IsBig", false},
                          {"NoteCount", tile.NoteCount}});
    }
    return doc.dump(1, '\t') + "\n";
}

}  // namespace tools::songgen
