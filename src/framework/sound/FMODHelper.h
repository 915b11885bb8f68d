#pragma once
// The music channel: one sound at a time in the channel group
// "UploaderPlayback", positioned in milliseconds.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine::audio {
class AudioSystem;
class Channel;
class ChannelGroup;
class Sound;
}  // namespace engine::audio

namespace Quofen {

class FMODHelper {
public:
    static constexpr const char* CHANNEL_GROUP_NAME = "UploaderPlayback";

    engine::audio::AudioSystem* coreSystem = nullptr;
    std::shared_ptr<engine::audio::ChannelGroup> channelGroup;
    std::shared_ptr<engine::audio::Channel> channel;
    std::shared_ptr<engine::audio::Sound> sound;
    std::uint32_t SoundLength = 0;
    bool IsPlaying = false;

    void Initialize(engine::audio::AudioSystem& system);
    // Replace the current sound; false (and no sound left) when the new one
    // cannot be made from the data.
    bool LoadSound(const std::string& clipPath, bool paused, bool isLoop);
    bool LoadSound(std::span<const std::uint8_t> bytes, bool paused, bool isLoop);
    void PlaySound(std::uint32_t sample);
    void Resume(std::uint32_t sample);
    void SetPaused(bool paused);
    void Stop();
    void ChangeSpeed(float factor);
    std::uint32_t CurrentSongPosition() const;
    bool IsEndSong();
    void Release();

private:
    bool Start(std::shared_ptr<engine::audio::Sound> created, bool paused);
    void ReleaseSound();
};

}  // namespace Quofen
