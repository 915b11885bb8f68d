/*
 * Turns chart text into a checked SongMusicDataModel and then into the tiles that are played.
 * ReadChart does the checking and throws a Refusal at the first thing it cannot accept; Read turns
 * that into an error text, and both IsPlayable forms build on Read. ToTiles is a separate, later
 * step that does no checks and relies on the ones made here.
 */
#include "gameplay/chart/SongChart.h"
#include "engine/json/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Quofen::Brevani {

namespace {

using Json = nlohmann::ordered_json;

// Not derived from std::exception, so Read needs its own catch for it, and a handler for standard
// exceptions alone would let it escape.
struct Refusal {
    std::string why;
};

// A JSON number as a 32-bit float, refusing values a float cannot hold
// (the double-to-float conversion of such a value is undefined).
float ToFloat(const Json& value, const char* name) {
    if (!value.is_number()) throw Refusal{std::string(name) + " is not a number"};
    const double d = value.get<double>();
    // Runs before the cast: 1e39 is a valid double but lies above the float maximum of about
    // 3.4e38, so it is refused here.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw Refusal{std::string(name) + " is not a finite number"};
    return static_cast<float>(d);
}

// For fields gameplay never reads: a value of the wrong type or range keeps
// the default instead of refusing an otherwise playable chart.
template <typename T>
void ReadUnreadField(const Json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (it->is_number()) {
            const double d = it->template get<double>();
            if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
                out = static_cast<float>(d);
        }
    } else {
        static_assert(std::is_same_v<T, std::int32_t>);
        // Unsigned is tested first because the library also counts unsigned values as integers.
        // Read as int64, 18446744073709551615 would wrap to -1 and pass the range check below. A
        // number written as 3.0 matches neither branch and keeps the default.
        if (it->is_number_unsigned()) {
            const auto u = it->template get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(INT32_MAX)) out = static_cast<std::int32_t>(u);
        } else if (it->is_number_integer()) {
            const auto v = it->template get<std::int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<std::int32_t>(v);
        }
    }
}

float ReadTime(const Json& object, const char* key, const char* what) {
    auto it = object.find(key);
    // A missing time counts as 0, so an event without EndTime normally ends before it starts;
    // ToTiles makes a short tile of it.
    if (it == object.end()) return 0.0f;
    const float t = ToFloat(*it, what);
    // The upper bound is exclusive: exactly 3600 seconds is refused.
    if (t < 0.0f || t >= SongChart::MAX_TIME_SECONDS) throw Refusal{std::string(what) + " is out of range"};
    return t;
}

SongMusicDataModel ReadChart(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parse time or memory.
    if (text.size() > SongChart::MAX_TEXT_BYTES) throw Refusal{"chart text is too large"};
    Json root = engine::json::Parse(text);
    if (root.is_discarded()) throw Refusal{"chart text is not JSON"};
    if (!root.is_object()) throw Refusal{"chart is not a JSON object"};

    SongMusicDataModel chart;
    ReadUnreadField(root, "SongName", chart.SongName);
    ReadUnreadField(root, "TilePerSecond", chart.TilePerSecond);

    auto duration = root.find("DurationNote");
    if (duration == root.end()) throw Refusal{"DurationNote is missing"};
    // The checks below work on the converted float on purpose: 1e-50 is positive as a double but
    // becomes 0 here and is then refused.
    chart.DurationNote = ToFloat(*duration, "DurationNote");
    // The row duration is inverted into the scroll speed, so its inverse must
    // be finite too (a denormal would give an infinite speed).
    if (!(chart.DurationNote > 0.0f) || chart.DurationNote >= SongChart::MAX_TIME_SECONDS ||
        !std::isfinite(1.0f / chart.DurationNote))
        throw Refusal{"DurationNote is not a positive duration"};

    auto events = root.find("eventList");
    if (events == root.end()) throw Refusal{"chart has no events"};
    if (!events->is_array()) throw Refusal{"eventList is not a list"};
    if (events->empty()) throw Refusal{"chart has no events"};

    chart.eventList.reserve(events->size());
    for (const Json& item : *events) {
        if (!item.is_object()) throw Refusal{"a chart event is not an object"};
        EventNoteData e;
        e.StartTime = ReadTime(item, "StartTime", "StartTime");
        e.EndTime = ReadTime(item, "EndTime", "EndTime");
        if (auto duet = item.find("IsDuet"); duet != item.end()) {
            // Strict, unlike IsBig below, because ToTiles uses this flag to decide between one
            // tile and two; a 1 in place of true refuses the chart.
            if (!duet->is_boolean()) throw Refusal{"IsDuet is not a boolean"};
            e.IsDuet = duet->get<bool>();
        }
        ReadUnreadField(item, "IsBig", e.IsBig);
        ReadUnreadField(item, "NoteCount", e.NoteCount);
        chart.eventList.push_back(e);
    }
    return chart;
}

} // namespace

SongChart::ReadResult SongChart::Read(std::string_view text) {
    ReadResult result;
    try {
        // Assigned only when ReadChart returns, so after a throw the optional stays empty and no
        // half-read chart gets out.
        result.chart = ReadChart(text);
    } catch (const Refusal& r) {
        result.error = r.why;
    } catch (const std::exception& e) {
        result.error = std::string("chart could not be read: ") + e.what();
    }
    return result;
}

bool SongChart::IsPlayable(std::string_view text, std::string* error) { return IsPlayable(text, error, nullptr); }

bool SongChart::IsPlayable(std::string_view text, std::string* error, std::any* parsed) {
    ReadResult r = Read(text);
    // Written on success too, which clears a message left from an earlier call.
    if (error) *error = r.error;
    if (!r.chart) return false;
    // The std::any holds exactly a Shared, so any_cast must name that type. The chart in it is
    // const, and ToTiles needs a copy because it writes to its argument. On refusal, parsed is
    // left untouched.
    if (parsed) *parsed = Shared(std::make_shared<const SongMusicDataModel>(std::move(*r.chart)));
    return true;
}

// Expects a chart that passed Read: DurationNote is divided by at the end and must not be 0.
std::vector<TileData> SongChart::ToTiles(SongMusicDataModel& chart) {
    const float d = chart.DurationNote;
    // Computed once in float so the short/long edge is the same for every event.
    const float longThreshold = LONG_TILE_FACTOR * d;

    std::vector<TileData> tiles;
    tiles.reserve(chart.eventList.size() * 2);
    for (const EventNoteData& e : chart.eventList) {
        TileData t;
        t.startTime = e.StartTime;
        const float length = e.EndTime - e.StartTime;
        // With DurationNote 0.5 the threshold is 0.65. An event from 1.0 to 2.0 becomes a long
        // tile lasting 1.0; one from 1.0 to 1.6 becomes a normal tile lasting 0.5, the row
        // duration and not its own 0.6. A negative length also ends up as normal.
        if (length > longThreshold) {
            t.type = TileType::LongNote;
            t.duration = length;
        } else {
            t.type = TileType::Normal;
            t.duration = d;
        }
        if (e.IsDuet) {
            t.subType = TileType::Dual;
            tiles.push_back(t); // the twin goes first
        }
        tiles.push_back(t);
    }
    chart.TilePerSecond = 1.0f / d;
    return tiles;
}

} // namespace Quofen::Brevani
