/*
 * Simulates playback by arithmetic on a clock: no samples are kept, only the PcmInfo read from the
 * Ogg data. A voice stores a position (m_origin) and the clock reading at which it held
 * (m_anchorTime), and Seconds derives the current position from both. Whatever changes the rate
 * must call Rebase first, so that time already played keeps its old rate.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine::audio {
namespace {

class NullBuffer : public AudioBackend::Buffer {
public:
    explicit NullBuffer(const PcmInfo& info) : m_info(info) {}
    const PcmInfo& Info() const override { return m_info; }

private:
    PcmInfo m_info;
};

class NullVoice : public AudioBackend::Voice {
public:
    // m_clock is declared before m_anchorTime, so it is ready when the first reading is taken.
    NullVoice(std::function<double()> clock, double lengthSeconds, bool loop)
        : m_clock(std::move(clock)), m_length(lengthSeconds), m_loop(loop), m_anchorTime(m_clock()) {}

    void SetPaused(bool paused) override {
        Rebase();
        m_running = !paused;
    }

    void SetPositionMs(std::uint32_t ms) override {
        if (m_ended) return;
        m_origin = std::min(ms / 1000.0, m_length);
        m_anchorTime = m_clock();
    }

    std::uint32_t GetPositionMs() override {
        return static_cast<std::uint32_t>(std::llround(Seconds() * 1000.0));
    }

    void SetPitch(float pitch) override {
        Rebase();
        m_pitch = std::max(0.0f, pitch);
    }

    void SetVolume(float) override {}

    bool HasEnded() override {
        // Called for its side effect: the end is noticed only when a position is computed.
        Seconds();
        return m_ended;
    }

private:
    // Where the voice is now; a voice without looping that has passed its
    // end stays ended at its length.
    double Seconds() {
        if (m_ended) return m_length;
        double at = m_origin;
        // With origin 2.0, pitch 1.5 and 4 s since the anchor, the voice is at 8.0 s.
        if (m_running) at += (m_clock() - m_anchorTime) * m_pitch;
        if (m_loop) return m_length > 0 ? std::fmod(at, m_length) : 0.0;
        // Only a running voice can end, so one paused at its full length ends only after it is
        // resumed.
        if (at >= m_length && m_running) {
            m_ended = true;
            return m_length;
        }
        return std::min(at, m_length);
    }

    // Folds the time played so far into the origin before rate or pause change.
    void Rebase() {
        // Seconds must run before the anchor moves, since it measures from the old one.
        m_origin = Seconds();
        m_anchorTime = m_clock();
    }

    std::function<double()> m_clock;  // a copy: a voice may outlive its device
    double m_length;
    bool m_loop;
    double m_origin = 0;
    double m_anchorTime;
    float m_pitch = 1.0f;
    bool m_running = false;
    bool m_ended = false;
};

}  // namespace

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : m_clock(std::move(clock)) {
    if (!m_clock) {
        m_clock = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    }
}

std::shared_ptr<AudioBackend::Buffer> NullAudioBackend::CreateBuffer(std::span<const std::uint8_t> ogg) {
    const auto info = OggDecoder::ReadInfo(ogg);
    if (!info) return nullptr;
    return std::make_shared<NullBuffer>(*info);
}

std::unique_ptr<AudioBackend::Voice> NullAudioBackend::CreateVoice(std::shared_ptr<Buffer> buffer, bool loop) {
    if (!buffer) return nullptr;
    const PcmInfo& info = buffer->Info();
    const double length = info.SampleRate > 0 ? static_cast<double>(info.Frames) / info.SampleRate : 0.0;
    return std::make_unique<NullVoice>(m_clock, length, loop);
}

}  // namespace engine::audio
