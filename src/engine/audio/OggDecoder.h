#pragma once
// Ogg Vorbis bytes to 16-bit PCM. The music is decoded whole so that a
// channel's position is an exact sample index, never an estimate from a
// compressed stream.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

struct PcmInfo {
    int SampleRate = 0;
    int Channels = 0;
    std::uint64_t Frames = 0;

    std::uint32_t LengthMs() const;
};

struct PcmData {
    PcmInfo Info;
    std::vector<std::int16_t> Samples;  // interleaved, Info.Frames * Info.Channels values
};

class OggDecoder {
public:
    // Songs come from downloads too: anything longer than this is refused so
    // a tiny file of compressed silence cannot claim gigabytes of memory.
    static constexpr double MAX_SECONDS = 15.0 * 60.0;

    // Reads the headers only (rate, channels, length); empty when the bytes
    // are not an Ogg Vorbis stream the player can use.
    static std::optional<PcmInfo> ReadInfo(std::span<const std::uint8_t> bytes);
    static std::optional<PcmData> Decode(std::span<const std::uint8_t> bytes);

    // Whether the bytes are a whole stream, for a file that arrived from
    // outside: every page intact (its checksum holds), the last page marked
    // as the stream's end and ending where the bytes end, and the audio
    // decoding to the full length its headers promise. A body cut short,
    // with or without the transfer noticing, fails one of these.
    static bool IsComplete(std::span<const std::uint8_t> bytes, std::string* why = nullptr);
};

}  // namespace engine::audio
