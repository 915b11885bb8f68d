#pragma once
// A device that plays nothing but keeps time: a voice's position follows the
// injected clock, advancing by elapsed time x pitch while unpaused. Headless
// runs and tests use it so that music positions repeat exactly.
#include "engine/audio/AudioBackend.h"

#include <functional>

namespace engine::audio {

class NullAudioBackend : public AudioBackend {
public:
    // Seconds since any origin; a steady real clock when empty.
    explicit NullAudioBackend(std::function<double()> clock = {});

    AudioBackendKind Kind() const override { return AudioBackendKind::Null; }
    std::string Name() const override { return "null"; }
    std::shared_ptr<Buffer> CreateBuffer(std::span<const std::uint8_t> ogg) override;
    std::unique_ptr<Voice> CreateVoice(std::shared_ptr<Buffer> buffer, bool loop) override;

private:
    std::function<double()> m_clock;
};

}  // namespace engine::audio
