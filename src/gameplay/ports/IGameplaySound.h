#pragma once

#include <string>

namespace Quofen::Brevani {

// The gameplay's view of the music channel and the sound effects.
class IGameplaySound {
public:
    virtual ~IGameplaySound() = default;
    // Moves the music to time (plus the configured latency) and unpauses it.
    virtual void PlaySong(float timeSeconds) = 0;
    virtual void ResumeSong(float timeSeconds) = 0;
    virtual void SetPauseSong(bool pause) = 0;
    // Back to 0, paused.
    virtual void StopSong() = 0;
    // Playback rate and pitch together; 1 is the song's own.
    virtual void ChangeSpeed(float pitch) = 0;
    virtual void UpdateMusicLatency() = 0;
    virtual bool IsPlaying() const = 0;
    // Position of the music channel in seconds.
    virtual double GetCurrentSongTime() const = 0;
    // A sound effect by event path ("event:/SoundFX/...").
    virtual void PlayOneShot(const std::string& eventPath) = 0;
};

} // namespace Quofen::Brevani
