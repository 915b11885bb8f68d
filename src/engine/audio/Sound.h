#pragma once
// Decoded (or, on the silent device, measured) audio ready to play any
// number of times. Releasing a sound stops its channels and frees its
// samples; a released sound plays nothing.
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {

class Channel;
class ChannelGroup;

class Sound {
public:
    // AudioSystem::CreateSound makes sounds.
    Sound(std::shared_ptr<AudioBackend> backend, std::shared_ptr<AudioBackend::Buffer> buffer, bool loop);

    std::uint32_t GetLengthMs() const { return m_lengthMs; }
    bool IsLooping() const { return m_loop; }
    bool IsReleased() const { return !m_buffer; }
    int GetSampleRate() const { return m_sampleRate; }

    // A new channel in group, at position 0, paused as asked. Empty once released.
    std::shared_ptr<Channel> Play(const std::shared_ptr<ChannelGroup>& group, bool paused);
    void Release();

private:
    std::shared_ptr<AudioBackend> m_backend;
    std::shared_ptr<AudioBackend::Buffer> m_buffer;
    bool m_loop;
    std::uint32_t m_lengthMs;
    int m_sampleRate;
    std::vector<std::weak_ptr<Channel>> m_channels;
};

}  // namespace engine::audio
