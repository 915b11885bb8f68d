#pragma once

#include "gameplay/ports/IGameplaySound.h"

namespace Quofen::Brevani {

// The gameplay's music channel and sound effects on the game's sound manager.
class SoundManagerGameplaySound final : public IGameplaySound {
public:
    void PlaySong(float timeSeconds) override;
    void ResumeSong(float timeSeconds) override;
    void SetPauseSong(bool pause) override;
    void StopSong() override;
    void ChangeSpeed(float pitch) override;
    void UpdateMusicLatency() override;
    bool IsPlaying() const override;
    double GetCurrentSongTime() const override;
    void PlayOneShot(const std::string& eventPath) override;
};

} // namespace Quofen::Brevani
