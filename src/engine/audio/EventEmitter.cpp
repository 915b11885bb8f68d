/*
 * Drives one event instance, created up front and reused: Play goes to Start, which restarts a
 * sound still playing, and each call does nothing when there is no instance.
 */
#include "engine/audio/EventEmitter.h"

#include "engine/audio/EventInstance.h"
#include "engine/audio/EventSystem.h"

namespace engine::audio {

EventEmitter::EventEmitter(EventSystem& events, const std::string& eventPath)
    : m_instance(events.CreateInstance(eventPath)) {}

std::string EventEmitter::GetPath() const { return m_instance ? m_instance->GetPath() : std::string(); }

void EventEmitter::Play() {
    if (m_instance) m_instance->Start();
}

void EventEmitter::Stop() {
    if (m_instance) m_instance->Stop();
}

bool EventEmitter::IsPlaying() const { return m_instance && m_instance->IsPlaying(); }

}  // namespace engine::audio
