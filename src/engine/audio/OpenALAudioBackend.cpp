/*
 * Decodes Ogg data into AL buffers and plays them through AL sources. Open() makes a Device, which
 * owns the AL device and the context it makes current; CreateBuffer() and CreateVoice() then issue
 * their AL calls against that context. Shared pointers run from voice to buffer to Device, so AL
 * objects are deleted while their context still exists. A new voice is silent until its first
 * SetPaused(false).
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/RuntimeLibrary.h"

namespace engine::audio {

namespace {

constexpr const char* LIBRARY = "libopenal.so.1";

// OpenAL's entry points, bound when the first device opens. Its library and
// the sound server clients it brings take longer to load than the rest of a
// silent run's launch, and offscreen runs never open a device.
struct OpenAL {
    // decltype takes each pointer type from the AL headers without evaluating anything, so these
    // members create no link-time need for the library.
    decltype(&alcOpenDevice) OpenDevice = nullptr;
    decltype(&alcCloseDevice) CloseDevice = nullptr;
    decltype(&alcCreateContext) CreateContext = nullptr;
    decltype(&alcDestroyContext) DestroyContext = nullptr;
    decltype(&alcMakeContextCurrent) MakeContextCurrent = nullptr;
    decltype(&alcGetCurrentContext) GetCurrentContext = nullptr;
    decltype(&alcGetString) GetString = nullptr;
    decltype(&alGetError) GetError = nullptr;
    decltype(&alGenBuffers) GenBuffers = nullptr;
    decltype(&alDeleteBuffers) DeleteBuffers = nullptr;
    decltype(&alBufferData) BufferData = nullptr;
    decltype(&alGenSources) GenSources = nullptr;
    decltype(&alDeleteSources) DeleteSources = nullptr;
    decltype(&alSourcei) Sourcei = nullptr;
    decltype(&alSourcef) Sourcef = nullptr;
    decltype(&alSource3f) Source3f = nullptr;
    decltype(&alGetSourcei) GetSourcei = nullptr;
    decltype(&alSourcePlay) SourcePlay = nullptr;
    decltype(&alSourcePause) SourcePause = nullptr;
    decltype(&alSourceStop) SourceStop = nullptr;
    // Copied from the loader after binding; when it is not empty, Open() gives up before calling
    // through any pointer above.
    std::string Error;
};

// Loaded once; every buffer and voice exists only after a device opened,
// so past Open() the table is complete.
const OpenAL& Al() {
    // The initialiser of a function-local static runs once, even if several threads arrive
    // together, so a failed load is remembered rather than retried.
    static const OpenAL al = [] {
        OpenAL lib;
        RuntimeLibrary openal(LIBRARY);
        openal.Bind("alcOpenDevice", lib.OpenDevice)
            .Bind("alcCloseDevice", lib.CloseDevice)
            .Bind("alcCreateContext", lib.CreateContext)
            .Bind("alcDestroyContext", lib.DestroyContext)
            .Bind("alcMakeContextCurrent", lib.MakeContextCurrent)
            .Bind("alcGetCurrentContext", lib.GetCurrentContext)
            .Bind("alcGetString", lib.GetString)
            .Bind("alGetError", lib.GetError)
            .Bind("alGenBuffers", lib.GenBuffers)
            .Bind("alDeleteBuffers", lib.DeleteBuffers)
            .Bind("alBufferData", lib.BufferData)
            .Bind("alGenSources", lib.GenSources)
            .Bind("alDeleteSources", lib.DeleteSources)
            .Bind("alSourcei", lib.Sourcei)
            .Bind("alSourcef", lib.Sourcef)
            .Bind("alSource3f", lib.Source3f)
            .Bind("alGetSourcei", lib.GetSourcei)
            .Bind("alSourcePlay", lib.SourcePlay)
            .Bind("alSourcePause", lib.SourcePause)
            .Bind("alSourceStop", lib.SourceStop);
        lib.Error = openal.Error();
        return lib;
    }();
    return al;
}

}  // namespace

struct OpenALAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;

    // Also cleans up after an Open() that failed halfway, hence the null checks. The order
    // matters: a context must stop being current before it is destroyed, and a device closes only
    // once its contexts are gone.
    ~Device() {
        if (Al().GetCurrentContext() == context) Al().MakeContextCurrent(nullptr);
        if (context) Al().DestroyContext(context);
        if (device) Al().CloseDevice(device);
    }
};

namespace {

class OpenALBuffer : public AudioBackend::Buffer {
public:
    OpenALBuffer(std::shared_ptr<OpenALAudioBackend::Device> device, const PcmInfo& info, ALuint id)
        : m_device(std::move(device)), m_info(info), m_id(id) {}
    // The body runs before m_device is released, so the context is still there for the deletion.
    ~OpenALBuffer() override { Al().DeleteBuffers(1, &m_id); }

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
        // AL refuses to delete a buffer that is attached to a source. The source is therefore
        // stopped, detached and deleted here, before the m_buffer member lets go of what may be
        // the last reference.
        Al().SourceStop(m_source);
        Al().Sourcei(m_source, AL_BUFFER, 0);
        Al().DeleteSources(1, &m_source);
    }

    // Acts on the source's present state, so repeating a call is harmless. Pausing a voice that
    // never played leaves it in AL_INITIAL, and the later unpause starts it from m_pendingFrame. A
    // stopped voice matches no branch: once ended, it is not restarted.
    void SetPaused(bool paused) override {
        const ALint state = State();
        if (paused) {
            if (state == AL_PLAYING) Al().SourcePause(m_source);
        } else if (state == AL_INITIAL) {
            Al().Sourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(m_pendingFrame));
            Al().SourcePlay(m_source);
        } else if (state == AL_PAUSED) {
            Al().SourcePlay(m_source);
        }
    }

    void SetPositionMs(std::uint32_t ms) override {
        const PcmInfo& info = m_buffer->Info();
        if (info.Frames == 0) return;
        // The product is taken in 64 bits because 100000 ms at 44100 Hz already exceeds 32.
        // Example: 1500 ms at 44100 Hz gives frame 66150; in a sound of 44100 frames that is
        // clamped to the last one, 44099.
        const std::uint64_t frame =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(ms) * info.SampleRate / 1000, info.Frames - 1);
        const ALint state = State();
        // Before the first play OpenAL keeps the offset for later but reads
        // back 0, so the wanted frame is remembered here as well.
        if (state == AL_INITIAL) m_pendingFrame = frame;
        // Seeking a stopped voice does nothing, so it stays ended.
        if (state != AL_STOPPED) Al().Sourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    }

    std::uint32_t GetPositionMs() override {
        const PcmInfo& info = m_buffer->Info();
        const ALint state = State();
        std::uint64_t frame = 0;
        // AL reads back offset 0 from a stopped source, so the end is reported from the frame
        // count instead. Frame 66150 at 44100 Hz comes out as 1500 ms.
        if (state == AL_STOPPED) {
            frame = info.Frames;
        } else if (state == AL_INITIAL) {
            frame = m_pendingFrame;
        } else {
            ALint offset = 0;
            Al().GetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
            frame = static_cast<std::uint64_t>(std::max(offset, 0));
        }
        return info.SampleRate > 0 ? static_cast<std::uint32_t>(frame * 1000 / info.SampleRate) : 0;
    }

    void SetPitch(float pitch) override {
        // NaN and infinity are dropped, leaving the previous pitch in force; negative values
        // become 0.
        if (std::isfinite(pitch)) Al().Sourcef(m_source, AL_PITCH, std::max(pitch, 0.0f));
    }

    void SetVolume(float volume) override {
        // Same filter as SetPitch(): AL rejects a negative gain, so it is raised to silence.
        if (std::isfinite(volume)) Al().Sourcef(m_source, AL_GAIN, std::max(volume, 0.0f));
    }

    // True only after playback ran out or was stopped; a voice that is paused or has not played
    // yet has not ended. A looping source does not run out by itself.
    bool HasEnded() override { return State() == AL_STOPPED; }

private:
    ALint State() const {
        // Preset because a failing AL query leaves its output untouched.
        ALint state = AL_INITIAL;
        Al().GetSourcei(m_source, AL_SOURCE_STATE, &state);
        return state;
    }

    std::shared_ptr<OpenALBuffer> m_buffer;
    ALuint m_source;
    // Start frame for the first play; once the source has left AL_INITIAL, AL's own offset is
    // used.
    std::uint64_t m_pendingFrame = 0;
};

}  // namespace

std::shared_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(std::string* failure) {
    // Checked before a Device exists, because even ~Device() calls through the table.
    if (!Al().Error.empty()) {
        if (failure) *failure = Al().Error;
        return nullptr;
    }
    auto device = std::make_shared<Device>();
    device->device = Al().OpenDevice(nullptr);
    if (!device->device) {
        if (failure) *failure = "no OpenAL device could be opened";
        return nullptr;
    }
    device->context = Al().CreateContext(device->device, nullptr);
    // Buffer and source calls name no context but act on the current one, so this must succeed
    // before any of them. On failure the Device going out of scope releases what was opened.
    if (!device->context || !Al().MakeContextCurrent(device->context)) {
        if (failure) *failure = "the OpenAL device refused a context";
        return nullptr;
    }
    const ALCchar* name = Al().GetString(device->device, ALC_DEVICE_SPECIFIER);
    device->name = name ? name : "";
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device)));
}

OpenALAudioBackend::OpenALAudioBackend(std::shared_ptr<Device> device) : m_device(std::move(device)) {}

std::string OpenALAudioBackend::Name() const { return "openal:" + m_device->name; }

std::shared_ptr<AudioBackend::Buffer> OpenALAudioBackend::CreateBuffer(std::span<const std::uint8_t> ogg) {
    auto pcm = OggDecoder::Decode(ogg);
    if (!pcm || pcm->Info.Frames == 0) return nullptr;
    // AL holds on to an error until it is read. Clearing a stale one here keeps the checks below
    // from blaming this call for an earlier failure.
    Al().GetError();
    ALuint id = 0;
    Al().GenBuffers(1, &id);
    if (Al().GetError() != AL_NO_ERROR) return nullptr;
    const ALenum format = pcm->Info.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // AL copies the samples, so pcm may go when this function returns. The size is in bytes: 2000
    // samples of 16 bits make 4000.
    Al().BufferData(id, format, pcm->Samples.data(), static_cast<ALsizei>(pcm->Samples.size() * sizeof(std::int16_t)),
                 pcm->Info.SampleRate);
    if (Al().GetError() != AL_NO_ERROR) {
        // No OpenALBuffer owns the id yet, so it has to be deleted by hand.
        Al().DeleteBuffers(1, &id);
        return nullptr;
    }
    return std::make_shared<OpenALBuffer>(m_device, pcm->Info, id);
}

std::unique_ptr<AudioBackend::Voice> OpenALAudioBackend::CreateVoice(std::shared_ptr<Buffer> buffer, bool loop) {
    auto alBuffer = std::dynamic_pointer_cast<OpenALBuffer>(buffer);
    // Reached for a null buffer as well as for one made by a different backend, which has no AL id
    // to attach.
    if (!alBuffer) return nullptr;
    Al().GetError();
    ALuint source = 0;
    Al().GenSources(1, &source);
    if (Al().GetError() != AL_NO_ERROR) return nullptr;
    Al().Sourcei(source, AL_BUFFER, static_cast<ALint>(alBuffer->Id()));
    Al().Sourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Music and effects are flat: no 3D placement, no distance fall-off.
    Al().Sourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    Al().Source3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return std::make_unique<OpenALVoice>(std::move(alBuffer), source);
}

}  // namespace engine::audio
