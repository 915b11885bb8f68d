/*
 * Forwards the gameplay's sound calls to the sound manager singleton and keeps no state of its
 * own. Commands go through Instance(), while the two queries use TryGetInstance() and have an
 * answer ready when there is no manager.
 */
#include "gameplay/ui/SoundManagerGameplaySound.h"

#include "framework/sound/SoundManager.h"

namespace Quofen::Brevani {

void SoundManagerGameplaySound::PlaySong(float timeSeconds) { SoundManager::Instance()->PlaySong(timeSeconds); }
void SoundManagerGameplaySound::ResumeSong(float timeSeconds) { SoundManager::Instance()->ResumeSong(timeSeconds); }
void SoundManagerGameplaySound::SetPauseSong(bool pause) { SoundManager::Instance()->SetPauseSong(pause); }
void SoundManagerGameplaySound::StopSong() { SoundManager::Instance()->StopSong(); }
void SoundManagerGameplaySound::ChangeSpeed(float pitch) { SoundManager::Instance()->ChangeSpeed(pitch); }
void SoundManagerGameplaySound::UpdateMusicLatency() { SoundManager::Instance()->UpdateMusicLatency(); }

bool SoundManagerGameplaySound::IsPlaying() const {
    const SoundManager* sound = SoundManager::TryGetInstance();
    // Asks about the song currently loaded, so a missing manager reads as not playing.
    return sound && sound->IsPlayingSong(sound->CurrentSongLoaded());
}

double SoundManagerGameplaySound::GetCurrentSongTime() const {
    const SoundManager* sound = SoundManager::TryGetInstance();
    // Without a manager the song time is 0.
    return sound ? sound->GetCurrentSongTime() : 0.0;
}

void SoundManagerGameplaySound::PlayOneShot(const std::string& eventPath) {
    SoundManager::Instance()->PlaySound(eventPath);
}

} // namespace Quofen::Brevani
