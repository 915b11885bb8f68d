/*
 * Turns a row duration and a list of timed events into the JSON string the chart reader parses,
 * filling the other fields with fixed values.
 */
#pragma once

// Builds chart texts for tests without hand-writing JSON.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gameplay_test {

struct Ev {
    float start = 0;
    float end = 0;
    bool duet = false;
};

inline std::string ChartText(float durationNote, const std::vector<Ev>& events) {
    nlohmann::ordered_json root;
    root["SongName"] = "Test";
    root["DurationNote"] = durationNote;
    // Disagrees with a 0.5 s row, which gives 2 tiles per second.
    root["TilePerSecond"] = 99;
    root["eventList"] = nlohmann::ordered_json::array();
    for (const Ev& e : events) {
        root["eventList"].push_back({{"StartTime", e.start}, {"EndTime", e.end}, {"IsDuet", e.duet}, {"IsBig", true},
                                     {"NoteCount", 7}});
    }
    return root.dump();
}

} // namespace gameplay_test
