/*
 * Chooses the playback device and makes sounds and channel groups on top of it. Create settles on
 * a backend, and the constructor then builds the master group with an "Events" group below it for
 * the event system. Sounds come from a file or from memory through the same backend. Update has to
 * be called regularly to drive the events.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Channel.h"
#include "engine/audio/ChannelGroup.h"
#include "engine/audio/EventSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace engine::audio {

std::unique_ptr<AudioSystem> AudioSystem::Create(const AudioSettings& settings) {
    if (settings.Backend == AudioBackendKind::Null) {
        return std::make_unique<AudioSystem>(std::make_shared<NullAudioBackend>(settings.Clock));
    }
    std::string failure;
    // Open explains a null result in failure, which both outcomes below log.
    if (auto openal = OpenALAudioBackend::Open(&failure)) return std::make_unique<AudioSystem>(std::move(openal));
    // An explicit request for OpenAL fails with null, which the caller must handle; Auto goes on
    // to the silent backend instead.
    if (settings.Backend == AudioBackendKind::OpenAL) {
        Log::Error("audio: " + failure);
        return nullptr;
    }
    Log::Info("audio: " + failure + "; playing silently");
    return std::make_unique<AudioSystem>(std::make_shared<NullAudioBackend>(settings.Clock));
}

// Members are initialised in declaration order, so m_master must be declared before m_events,
// whose group takes it as parent. The event system receives this object while it is still being
// constructed.
AudioSystem::AudioSystem(std::shared_ptr<AudioBackend> backend)
    : m_backend(std::move(backend)),
      m_master(ChannelGroup::Create("Master", nullptr)),
      m_events(std::make_unique<EventSystem>(*this, ChannelGroup::Create("Events", m_master))) {}

AudioSystem::~AudioSystem() = default;

std::shared_ptr<ChannelGroup> AudioSystem::CreateChannelGroup(const std::string& name) {
    return ChannelGroup::Create(name, m_master);
}

std::shared_ptr<Sound> AudioSystem::CreateSound(const std::filesystem::path& file, bool loop) {
    std::error_code error;
    // The error_code form reports a missing file without throwing. The size means nothing when
    // error is set, so error is tested first.
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > MAX_FILE_BYTES) {
        Log::Warning("audio: cannot use " + file.string() + (error ? ": " + error.message() : ": too big"));
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    // This one test covers a file that did not open and one that ended before the measured size.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Warning("audio: cannot read " + file.string());
        return nullptr;
    }
    auto buffer = m_backend->CreateBuffer(bytes);
    if (!buffer) {
        Log::Warning("audio: " + file.string() + " is not playable Ogg Vorbis");
        return nullptr;
    }
    return std::make_shared<Sound>(m_backend, std::move(buffer), loop);
}

std::shared_ptr<Sound> AudioSystem::CreateSoundFromMemory(std::span<const std::uint8_t> bytes, bool loop) {
    auto buffer = m_backend->CreateBuffer(bytes);
    if (!buffer) {
        Log::Warning("audio: " + std::to_string(bytes.size()) + " bytes are not playable Ogg Vorbis");
        return nullptr;
    }
    return std::make_shared<Sound>(m_backend, std::move(buffer), loop);
}

// A null sound gives a null channel, so the result of a failed CreateSound can be passed straight
// in. Without a group the sound plays on the master group.
std::shared_ptr<Channel> AudioSystem::PlaySound(const std::shared_ptr<Sound>& sound,
                                                const std::shared_ptr<ChannelGroup>& group, bool paused) {
    if (!sound) return nullptr;
    return sound->Play(group ? group : m_master, paused);
}

void AudioSystem::Update() { m_events->Update(); }

}  // namespace engine::audio
