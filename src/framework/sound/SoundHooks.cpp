/*
 * Holds one process-wide set of replaceable functions and calls them with a fallback. Each Call
 * function looks its hook up in Current at the time of the call, so a hook set or reset between
 * two calls takes effect on the next one.
 */
#include "framework/sound/SoundHooks.h"

namespace Quofen {

SoundHooks& SoundHooks::Current() {
    static SoundHooks hooks;
    return hooks;
}

void SoundHooks::Reset() { Current() = SoundHooks{}; }

std::optional<SongDataModel> SoundHooks::CallCurrentSong() {
    auto& h = Current();
    return h.CurrentSong ? h.CurrentSong() : std::nullopt;
}

std::optional<SongDataModel> SoundHooks::CallGetSongData(int songID) {
    auto& h = Current();
    return h.GetSongData ? h.GetSongData(songID) : std::nullopt;
}

int SoundHooks::CallRandomDailySong() {
    auto& h = Current();
    // -1 falls in the range that means no song today.
    return h.RandomDailySong ? h.RandomDailySong() : -1;
}

bool SoundHooks::CallIsSongDailyFreeOnHome() {
    auto& h = Current();
    return h.IsSongDailyFreeOnHome ? h.IsSongDailyFreeOnHome() : false;
}

float SoundHooks::CallMusicTimeLatency() {
    auto& h = Current();
    return h.MusicTimeLatency ? h.MusicTimeLatency() : 0.0f;
}

void SoundHooks::CallLogEvent(const std::string& eventName, const std::string& value) {
    auto& h = Current();
    if (h.LogEvent) h.LogEvent(eventName, value);
}

bool SoundHooks::CallIsChartPlayable(const std::string& chartText, std::string* why, std::any* parsed) {
    auto& hook = Current().IsChartPlayable;
    // Without a hook any chart passes, and why and parsed are left as they were.
    return hook ? hook(chartText, why, parsed) : true;
}

bool SoundHooks::CallIsNetworkAvailable() {
    auto& h = Current();
    return h.IsNetworkAvailable ? h.IsNetworkAvailable() : true;
}

bool SoundHooks::CallIsBattleOnline() {
    auto& h = Current();
    return h.IsBattleOnline ? h.IsBattleOnline() : false;
}

}  // namespace Quofen
