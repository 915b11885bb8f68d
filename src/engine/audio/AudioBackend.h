#pragma once
// What a playback device must offer the audio system: sample buffers made
// from Ogg Vorbis bytes and voices that play one buffer each. Everything
// above this (sounds, channels, groups, events) is shared by all devices.
#include "engine/audio/OggDecoder.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine::audio {

enum class AudioBackendKind { Auto, OpenAL, Null };

class AudioBackend {
public:
    class Buffer {
    public:
        virtual ~Buffer() = default;
        virtual const PcmInfo& Info() const = 0;
    };

    // Starts paused at 0. Positions are milliseconds into the buffer.
    class Voice {
    public:
        virtual ~Voice() = default;
        virtual void SetPaused(bool paused) = 0;
        virtual void SetPositionMs(std::uint32_t ms) = 0;
        virtual std::uint32_t GetPositionMs() = 0;
        // Rate and pitch together, like playing a tape faster.
        virtual void SetPitch(float pitch) = 0;
        virtual void SetVolume(float volume) = 0;
        // A voice that is not looping ends by itself when it reaches the end.
        virtual bool HasEnded() = 0;
    };

    virtual ~AudioBackend() = default;
    virtual AudioBackendKind Kind() const = 0;
    virtual std::string Name() const = 0;
    // Empty when the bytes are not usable Ogg Vorbis.
    virtual std::shared_ptr<Buffer> CreateBuffer(std::span<const std::uint8_t> ogg) = 0;
    virtual std::unique_ptr<Voice> CreateVoice(std::shared_ptr<Buffer> buffer, bool loop) = 0;
};

}  // namespace engine::audio
