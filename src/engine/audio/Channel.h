#pragma once
// One playing instance of a sound. A channel plays for as long as someone
// holds it; once stopped, or ended by itself, it stays silent and every
// setter does nothing.
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>

namespace engine::audio {

class ChannelGroup;

class Channel {
public:
    // Sound::Play makes channels.
    Channel(std::unique_ptr<AudioBackend::Voice> voice, std::shared_ptr<ChannelGroup> group, std::uint32_t lengthMs);

    void SetPaused(bool paused);
    bool GetPaused() const { return m_paused; }
    // Milliseconds from the start of the sound, clamped to its length.
    void SetPositionMs(std::uint32_t ms);
    std::uint32_t GetPositionMs() const;
    // 1 is normal speed; 1.15 plays 15 % faster and higher.
    void SetPitch(float pitch);
    float GetPitch() const { return m_pitch; }
    void SetVolume(float volume);
    float GetVolume() const { return m_volume; }
    // True from the start, paused or not, until the channel is stopped or a
    // sound that does not loop reaches its end.
    bool IsPlaying() const;
    void Stop();
    std::uint32_t GetLengthMs() const { return m_lengthMs; }
    const std::shared_ptr<ChannelGroup>& GetGroup() const { return m_group; }

    // Pushes the group's pause and volume down to the device.
    void ApplyGroup();

private:
    std::unique_ptr<AudioBackend::Voice> m_voice;
    std::shared_ptr<ChannelGroup> m_group;
    std::uint32_t m_lengthMs;
    bool m_paused = true;
    float m_pitch = 1.0f;
    float m_volume = 1.0f;
};

}  // namespace engine::audio
