/*
 * Derives the song position from a clock instead of playing audio: an anchored position plus the
 * time since the anchor, multiplied by the pitch. Every change of state or pitch sets a new anchor
 * first.
 */
#include "gameplay/ports/ClockMusicPlayer.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Quofen::Brevani {

ClockMusicPlayer::ClockMusicPlayer(TimeSource now) : m_now(std::move(now)) {
    if (!m_now) m_now = [] { return engine::Time::timeAsDouble(); };
}

void ClockMusicPlayer::Anchor() {
    // The position must be taken before the anchor time moves, because it is computed from the old
    // one.
    m_anchorPosition = GetCurrentSongTime();
    m_anchorTime = m_now();
}

double ClockMusicPlayer::GetCurrentSongTime() const {
    if (!m_playing) return m_anchorPosition;
    return m_anchorPosition + (m_now() - m_anchorTime) * m_pitch;
}

void ClockMusicPlayer::PlaySong(float timeSeconds) {
    // The channel works in whole milliseconds.
    const double ms = std::trunc((static_cast<double>(m_latency) + timeSeconds) * 1000.0);
    m_anchorPosition = ms / 1000.0;
    m_anchorTime = m_now();
    m_playing = true;
}

void ClockMusicPlayer::ResumeSong(float timeSeconds) { PlaySong(timeSeconds); }

void ClockMusicPlayer::SetPauseSong(bool pause) {
    // Anchoring before the flag changes freezes the position on pause and leaves the paused time
    // out on resume.
    Anchor();
    m_playing = !pause;
}

void ClockMusicPlayer::StopSong() {
    m_playing = false;
    m_anchorPosition = 0;
    m_anchorTime = m_now();
}

void ClockMusicPlayer::ChangeSpeed(float pitch) {
    Anchor();
    m_pitch = pitch;
}

// A new latency counts from the next PlaySong.
void ClockMusicPlayer::UpdateMusicLatency() { m_latency = LatencySource ? LatencySource() : 0.0f; }

void ClockMusicPlayer::PlayOneShot(const std::string& eventPath) { m_oneShots.push_back(eventPath); }

} // namespace Quofen::Brevani
