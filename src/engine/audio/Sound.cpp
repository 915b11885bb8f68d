/*
 * Turns one shared sample buffer into channels: each Play() asks the backend for a fresh voice,
 * and Release() stops the channels still alive and drops the buffer, after which Play() returns
 * null.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/Channel.h"
#include "engine/audio/ChannelGroup.h"

namespace engine::audio {

Sound::Sound(std::shared_ptr<AudioBackend> backend, std::shared_ptr<AudioBackend::Buffer> buffer, bool loop)
    : m_backend(std::move(backend)),
      m_buffer(std::move(buffer)),
      m_loop(loop),
      m_lengthMs(m_buffer ? m_buffer->Info().LengthMs() : 0),
      m_sampleRate(m_buffer ? m_buffer->Info().SampleRate : 0) {}

std::shared_ptr<Channel> Sound::Play(const std::shared_ptr<ChannelGroup>& group, bool paused) {
    if (!m_buffer) return nullptr;
    auto voice = m_backend->CreateVoice(m_buffer, m_loop);
    if (!voice) return nullptr;
    auto channel = std::make_shared<Channel>(std::move(voice), group, m_lengthMs);
    channel->SetPaused(paused);
    if (group) group->Add(channel);
    // The list holds weak references only; sweeping dead ones at each play keeps a sound that is
    // played often from growing it without end.
    std::erase_if(m_channels, [](const std::weak_ptr<Channel>& c) { return c.expired(); });
    m_channels.push_back(channel);
    return channel;
}

void Sound::Release() {
    for (auto& weak : m_channels) {
        if (auto channel = weak.lock()) channel->Stop();
    }
    m_channels.clear();
    m_buffer.reset();
}

}  // namespace engine::audio
