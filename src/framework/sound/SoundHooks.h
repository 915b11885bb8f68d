#pragma once
// What the sound and storage managers ask of the rest of the game: the song
// being played, the catalogue, the daily song, two remote values, analytics,
// the network and the battle state. Each is a plain function the game wires
// in at start-up; until then the defaults below answer, which is what the
// managers see when the owning subsystem is absent (no current song, an
// empty catalogue, no latency, the network up, no battle).
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "framework/records/SongDataModel.h"

namespace Quofen {

struct SoundHooks {
    // The song of the game scene; none when no song is set.
    std::function<std::optional<SongDataModel>()> CurrentSong;
    // The game's own catalogue by id.
    std::function<std::optional<SongDataModel>(int songID)> GetSongData;
    // Today's free song; 0 or less when there is none.
    std::function<int()> RandomDailySong;
    // The remote switch that shows the daily free song on the home page.
    std::function<bool()> IsSongDailyFreeOnHome;
    // The remote music latency in seconds.
    std::function<float()> MusicTimeLatency;
    // An analytics event with one string parameter, or none when value is empty.
    std::function<void(const std::string& eventName, const std::string& value)> LogEvent;
    std::function<bool()> IsNetworkAvailable;
    // Whether a chart's text can be played; a refused chart fails the load
    // before the game scene is asked for. Why it was refused goes to `why`;
    // what the check read the text into goes to `parsed` (when given), so
    // the game scene does not read the same text again.
    std::function<bool(const std::string& chartText, std::string* why, std::any* parsed)> IsChartPlayable;
    std::function<bool()> IsBattleOnline;

    // The process's hooks; every unset function answers with its default.
    static SoundHooks& Current();
    // Puts every function back to its default (tests, shutdown).
    static void Reset();

    // Safe callers: each falls back to the default when the hook is unset.
    static std::optional<SongDataModel> CallCurrentSong();
    static std::optional<SongDataModel> CallGetSongData(int songID);
    static int CallRandomDailySong();
    static bool CallIsSongDailyFreeOnHome();
    static float CallMusicTimeLatency();
    static void CallLogEvent(const std::string& eventName, const std::string& value = {});
    static bool CallIsNetworkAvailable();
    static bool CallIsChartPlayable(const std::string& chartText, std::string* why, std::any* parsed = nullptr);
    static bool CallIsBattleOnline();
};

}  // namespace Quofen
