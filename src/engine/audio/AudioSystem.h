#pragma once
// The audio system the game talks to: sounds from files or memory, played
// on channels inside channel groups, and an event system for effects.
// Create picks the device: OpenAL when a sound device opens, otherwise the
// silent clock-driven device (tests ask for that one directly).
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine::audio {

class Channel;
class ChannelGroup;
class EventSystem;
class Sound;

struct AudioSettings {
    AudioBackendKind Backend = AudioBackendKind::Auto;
    // Seconds for the silent device; a steady real clock when empty. The
    // engine passes its own clock so that music follows frame time.
    std::function<double()> Clock;
};

class AudioSystem {
public:
    // Files bigger than this are not audio the game ships or downloads.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

    // Empty only when OpenAL was asked for by name and no device opened.
    static std::unique_ptr<AudioSystem> Create(const AudioSettings& settings = {});
    explicit AudioSystem(std::shared_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackendKind GetBackendKind() const { return m_backend->Kind(); }
    std::string GetBackendName() const { return m_backend->Name(); }

    const std::shared_ptr<ChannelGroup>& GetMasterChannelGroup() const { return m_master; }
    std::shared_ptr<ChannelGroup> CreateChannelGroup(const std::string& name);

    // Ogg Vorbis from a file or from bytes in memory; empty, with a log line,
    // when the data is missing or not playable.
    std::shared_ptr<Sound> CreateSound(const std::filesystem::path& file, bool loop = false);
    std::shared_ptr<Sound> CreateSoundFromMemory(std::span<const std::uint8_t> bytes, bool loop = false);
    // Starts the sound on a new channel of group (the master group when
    // empty), paused as asked so that a position can be set first.
    std::shared_ptr<Channel> PlaySound(const std::shared_ptr<Sound>& sound,
                                       const std::shared_ptr<ChannelGroup>& group = nullptr, bool paused = false);

    EventSystem& GetEventSystem() { return *m_events; }
    // Once per frame: lets finished one-shot effects go.
    void Update();

private:
    std::shared_ptr<AudioBackend> m_backend;
    std::shared_ptr<ChannelGroup> m_master;
    std::unique_ptr<EventSystem> m_events;
};

}  // namespace engine::audio
