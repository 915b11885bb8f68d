#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace engine::audio {

struct OpenALAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;

    ~Device() {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

namespace {

class OpenALBuffer : public AudioBackend::Buffer {
public:
    OpenALBuffer(std::shared_ptr<OpenALAudioBackend::Device> device, const PcmInfo& info, ALuint id)
        : m_device(std::move(device)), m_info(info), m_id(id) {}
    ~OpenALBuffer() override { alDeleteBuffers(1, &m_id); }

    const PcmInfo& Info() const override { return m_info; }
    ALuint Id() const { return m_id; }

private:
    std::shared_ptr<OpenALAudioBackend::Device> m_device;
    PcmInfo m_info;
    ALuint m_id;
};

class OpenALVoice : public AudioBackend::Voice {
public:
    OpenALVoice(std::shared_ptr<OpenALBuffer> buffer, ALuint source) : m_buffer(std::move(buffer)), m_source(source) {}
    ~OpenALVoice() override {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
    }

    void SetPaused(bool paused) override {
        const ALint state = State();
        if (paused) {
            if (state == AL_PLAYING) alSourcePause(m_source);
        } else if (state == AL_INITIAL) {
            alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(m_pendingFrame));
            alSourcePlay(m_source);
        } else if (state == AL_PAUSED) {
            alSourcePlay(m_source);
        }
    }

    void SetPositionMs(std::uint32_t ms) override {
        const PcmInfo& info = m_buffer->Info();
        if (info.Frames == 0) return;
        const std::uint64_t frame =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(ms) * info.SampleRate / 1000, info.Frames - 1);
        const ALint state = State();
        // Before the first play OpenAL keeps the offset for later but reads
        // back 0, so the wanted frame is remembered here as well.
        if (state == AL_INITIAL) m_pendingFrame = frame;
        if (state != AL_STOPPED) alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    }

    std::uint32_t GetPositionMs() override {
        const PcmInfo& info = m_buffer->Info();
        const ALint state = State();
        std::uint64_t frame = 0;
        if (state == AL_STOPPED) {
            frame = info.Frames;
        } else if (state == AL_INITIAL) {
            frame = m_pendingFrame;
        } else {
            ALint offset = 0;
            alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
            frame = static_cast<std::uint64_t>(std::max(offset, 0));
        }
        return info.SampleRate > 0 ? static_cast<std::uint32_t>(frame * 1000 / info.SampleRate) : 0;
    }

    void SetPitch(float pitch) override {
        if (std::isfinite(pitch)) alSourcef(m_source, AL_PITCH, std::max(pitch, 0.0f));
    }

    void SetVolume(float volume) override {
        if (std::isfinite(volume)) alSourcef(m_source, AL_GAIN, std::max(volume, 0.0f));
    }

    bool HasEnded() override { return State() == AL_STOPPED; }

private:
    ALint State() const {
        ALint state = AL_INITIAL;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<OpenALBuffer> m_buffer;
    ALuint m_source;
    std::uint64_t m_pendingFrame = 0;
};

}  // namespace

std::shared_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string* failure) {
    auto device = std::make_shared<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        if (failure) *failure = "no OpenAL device could be opened";
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        if (failure) *failure = "the OpenAL device refused a context";
        return nullptr;
    }
    const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    device->name = name ? name : "";
    return std::shared_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device)));
}

OpenALAudioBackend::OpenALAudioBackend(std::shared_ptr<Device> device) : m_device(std::move(device)) {}

std::string OpenALAudioBackend::Name() const { return "openal:" + m_device->name; }

std::shared_ptr<AudioBackend::Buffer> OpenALAudioBackend::CreateBuffer(std::span<const std::uint8_t> ogg) {
    auto pcm = OggDecoder::Decode(ogg);
    if (!pcm || pcm->Info.Frames == 0) return nullptr;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    const ALenum format = pcm->Info.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, pcm->Samples.data(), static_cast<ALsizei>(pcm->Samples.size() * sizeof(std::int16_t)),
                 pcm->Info.SampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return nullptr;
    }
    return std::make_shared<OpenALBuffer>(m_device, pcm->Info, id);
}

std::unique_ptr<AudioBackend::Voice> OpenALAudioBackend::CreateVoice(std::shared_ptr<Buffer> buffer, bool loop) {
    auto alBuffer = std::dynamic_pointer_cast<OpenALBuffer>(buffer);
    if (!alBuffer) return nullptr;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(alBuffer->Id()));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Music and effects are flat: no 3D placement, no distance fall-off.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return std::make_unique<OpenALVoice>(std::move(alBuffer), source);
}

}  // namespace engine::audio
