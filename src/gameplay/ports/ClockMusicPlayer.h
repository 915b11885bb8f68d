#pragma once

#include "gameplay/ports/IGameplaySound.h"

#include <functional>
#include <string>
#include <vector>

namespace Quofen::Brevani {

// A silent music channel whose position follows the engine's scaled clock
// at the current pitch: the stand-in until the game's sound manager is wired
// in, and what tests and headless runs play against.
class ClockMusicPlayer final : public IGameplaySound {
public:
    using TimeSource = std::function<double()>;
    // Defaults to the engine's scaled time of the current frame.
    explicit ClockMusicPlayer(TimeSource now = {});

    void PlaySong(float timeSeconds) override;
    void ResumeSong(float timeSeconds) override;
    void SetPauseSong(bool pause) override;
    void StopSong() override;
    void ChangeSpeed(float pitch) override;
    void UpdateMusicLatency() override;
    bool IsPlaying() const override { return m_playing; }
    double GetCurrentSongTime() const override;
    void PlayOneShot(const std::string& eventPath) override;

    // Where UpdateMusicLatency reads the latency from (remote configuration).
    std::function<float()> LatencySource;
    float Latency() const { return m_latency; }
    float Pitch() const { return m_pitch; }
    const std::vector<std::string>& OneShots() const { return m_oneShots; }

private:
    void Anchor();

    TimeSource m_now;
    bool m_playing = false;
    double m_anchorPosition = 0;
    double m_anchorTime = 0;
    float m_pitch = 1.0f;
    float m_latency = 0.0f;
    std::vector<std::string> m_oneShots;
};

} // namespace Quofen::Brevani
