/*
 * Plays one music track on a single channel and keeps its length and a playing flag beside it.
 * Initialize has to come first, because without a system both loads return false. A load drops the
 * old sound and goes through Start; PlaySound, Stop and ChangeSpeed then act on the channel that
 * Start obtained.
 */
#include "framework/sound/FMODHelper.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Channel.h"
#include "engine/audio/ChannelGroup.h"
#include "engine/audio/Sound.h"

namespace Quofen {

// Only a pointer to the system is kept, so the system must outlive its use here. A second call
// keeps the existing group.
void FMODHelper::Initialize(engine::audio::AudioSystem& system) {
    coreSystem = &system;
    if (!channelGroup) channelGroup = system.CreateChannelGroup(CHANNEL_GROUP_NAME);
}

void FMODHelper::ReleaseSound() {
    if (channel) channel->Stop();
    channel.reset();
    if (sound) sound->Release();
    sound.reset();
    SoundLength = 0;
    IsPlaying = false;
}

bool FMODHelper::Start(std::shared_ptr<engine::audio::Sound> created, bool paused) {
    if (!created || !coreSystem) return false;
    sound = std::move(created);
    channel = coreSystem->PlaySound(sound, channelGroup, paused);
    SoundLength = sound->GetLengthMs();
    IsPlaying = !paused;
    return channel != nullptr;
}

bool FMODHelper::LoadSound(const std::string& clipPath, bool paused, bool isLoop) {
    ReleaseSound();
    if (!coreSystem) return false;
    return Start(coreSystem->CreateSound(clipPath, isLoop), paused);
}

bool FMODHelper::LoadSound(std::span<const std::uint8_t> bytes, bool paused, bool isLoop) {
    ReleaseSound();
    if (!coreSystem) return false;
    return Start(coreSystem->CreateSoundFromMemory(bytes, isLoop), paused);
}

void FMODHelper::PlaySound(std::uint32_t sample) {
    // A sound that played to its end has lost its channel; playing it again
    // takes a fresh one at the same pitch.
    if (channel && !channel->IsPlaying() && sound && coreSystem) {
        const float pitch = channel->GetPitch();
        // Started paused, so that pitch and position are set before anything is heard.
        channel = coreSystem->PlaySound(sound, channelGroup, true);
        if (channel) channel->SetPitch(pitch);
    }
    if (channel) {
        channel->SetPositionMs(sample);
        channel->SetPaused(false);
    }
    IsPlaying = true;
}

void FMODHelper::Resume(std::uint32_t sample) { PlaySound(sample); }

void FMODHelper::SetPaused(bool paused) {
    if (channel) channel->SetPaused(paused);
    IsPlaying = !paused;
}

void FMODHelper::Stop() {
    if (channel) {
        // Rewinding and pausing keeps the channel and the sound, so PlaySound can start again
        // without a new load.
        channel->SetPositionMs(0);
        channel->SetPaused(true);
    }
    IsPlaying = false;
}

void FMODHelper::ChangeSpeed(float factor) {
    if (channel) channel->SetPitch(factor);
}

std::uint32_t FMODHelper::CurrentSongPosition() const { return channel ? channel->GetPositionMs() : 0; }

bool FMODHelper::IsEndSong() {
    const std::uint32_t position = CurrentSongPosition();
    // At a length of 180000 ms, a position of 179850 leaves 150 and counts as the end; 179800
    // leaves 200 and does not.
    if (SoundLength - position < 200u) {
        if (channel) channel->SetPaused(true);
        return true;
    }
    return false;
}

void FMODHelper::Release() {
    ReleaseSound();
    if (channelGroup) channelGroup->Stop();
    channelGroup.reset();
}

}  // namespace Quofen
