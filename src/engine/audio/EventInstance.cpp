/*
 * Holds a sound and at most one channel playing it; Start replaces that channel, and Release gives
 * up the sound so that later starts find nothing to play.
 */
#include "engine/audio/EventInstance.h"

#include "engine/audio/Channel.h"
#include "engine/audio/ChannelGroup.h"
#include "engine/audio/Sound.h"

namespace engine::audio {

EventInstance::EventInstance(std::string path, std::shared_ptr<Sound> sound, std::shared_ptr<ChannelGroup> group)
    : m_path(std::move(path)), m_sound(std::move(sound)), m_group(std::move(group)) {}

EventInstance::~EventInstance() = default;

void EventInstance::Start() {
    Stop();
    if (m_sound) m_channel = m_sound->Play(m_group, false);
}

void EventInstance::Stop() {
    if (m_channel) m_channel->Stop();
    // IsPlaying reads false from here on, until Start fills m_channel again.
    m_channel.reset();
}

void EventInstance::Release() {
    Stop();
    m_sound.reset();
}

bool EventInstance::IsPlaying() const { return m_channel && m_channel->IsPlaying(); }

}  // namespace engine::audio
