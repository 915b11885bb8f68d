#pragma once
// Playback through OpenAL Soft. Each sound is decoded whole into one AL
// buffer, so positions read back as exact sample offsets and setting a
// position is a plain seek. OpenAL mixes on its own thread; nothing here
// starts one.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine::audio {

class OpenALAudioBackend : public AudioBackend {
public:
    // Opens the default device; empty (with the reason in *failure) when none opens.
    static std::shared_ptr<OpenALAudioBackend> Open(std::string* failure = nullptr);

    AudioBackendKind Kind() const override { return AudioBackendKind::OpenAL; }
    std::string Name() const override;
    std::shared_ptr<Buffer> CreateBuffer(std::span<const std::uint8_t> ogg) override;
    std::unique_ptr<Voice> CreateVoice(std::shared_ptr<Buffer> buffer, bool loop) override;

    struct Device;

private:
    explicit OpenALAudioBackend(std::shared_ptr<Device> device);
    // Buffers and voices hold the device too, so it closes after the last of them.
    std::shared_ptr<Device> m_device;
};

}  // namespace engine::audio
