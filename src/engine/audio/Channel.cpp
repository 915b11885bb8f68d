/*
 * Keeps one device voice in step with its own settings and its group's. Pause and volume are
 * stored, then combined with the group chain in ApplyGroup; pitch and position go straight to the
 * voice.
 */
#include "engine/audio/Channel.h"

#include "engine/audio/ChannelGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

Channel::Channel(std::unique_ptr<AudioBackend::Voice> voice, std::shared_ptr<ChannelGroup> group,
                 std::uint32_t lengthMs)
    : m_voice(std::move(voice)), m_group(std::move(group)), m_lengthMs(lengthMs) {
    // m_paused starts true, so a new voice is told to stay paused until SetPaused(false) arrives.
    ApplyGroup();
}

void Channel::SetPaused(bool paused) {
    m_paused = paused;
    ApplyGroup();
}

void Channel::SetPositionMs(std::uint32_t ms) {
    if (m_voice) m_voice->SetPositionMs(std::min(ms, m_lengthMs));
}

std::uint32_t Channel::GetPositionMs() const {
    return m_voice ? std::min(m_voice->GetPositionMs(), m_lengthMs) : 0;
}

void Channel::SetPitch(float pitch) {
    // A NaN would pass through the std::max below unchanged, so it is turned away before the
    // clamp.
    if (!std::isfinite(pitch)) return;
    m_pitch = std::max(pitch, 0.0f);
    if (m_voice) m_voice->SetPitch(m_pitch);
}

void Channel::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    m_volume = std::max(volume, 0.0f);
    ApplyGroup();
}

bool Channel::IsPlaying() const { return m_voice && !m_voice->HasEnded(); }

void Channel::Stop() { m_voice.reset(); }

void Channel::ApplyGroup() {
    if (!m_voice) return;
    m_voice->SetPaused(m_paused || (m_group && m_group->IsPausedWithParents()));
    m_voice->SetVolume(m_volume * (m_group ? m_group->VolumeWithParents() : 1.0f));
}

}  // namespace engine::audio
