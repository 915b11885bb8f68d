/*
 * Reads Ogg Vorbis held in memory, using vorbisfile through callbacks that act on a span. ReadInfo
 * and Decode each open their own OpenStream and accept it only through InfoOf, which limits
 * channels and length before Decode reserves sample memory. IsComplete first checks the page
 * structure by hand, then compares the decoded length with the one ReadInfo gives.
 */
#include "engine/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace engine::audio {
namespace {

// A view and a cursor; the bytes belong to the caller and must outlive the reader. pos never
// passes bytes.size(), which the subtraction in ReadMemory relies on.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    const std::size_t left = reader->bytes.size() - reader->pos;
    // Whole items only, as with fread: 10 bytes left, size 4 and count 5 give 2 items and move pos
    // by 8.
    const std::size_t items = std::min(count, left / size);
    std::memcpy(out, reader->bytes.data() + reader->pos, items * size);
    reader->pos += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(reader->pos);
    else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(reader->bytes.size());
    const ogg_int64_t target = base + offset;
    // A target equal to the size is allowed, because vorbisfile seeks to the end to find the
    // stream's length.
    if (target < 0 || target > static_cast<ogg_int64_t>(reader->bytes.size())) return -1;
    reader->pos = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

// Owns one open vorbisfile handle over a memory reader.
class OpenStream {
public:
    explicit OpenStream(std::span<const std::uint8_t> bytes) : m_reader{bytes} {
        // No close callback: the reader owns nothing that needs closing.
        const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        m_open = !bytes.empty() && ov_open_callbacks(&m_reader, &m_file, nullptr, 0, callbacks) == 0;
    }
    ~OpenStream() {
        if (m_open) ov_clear(&m_file);
    }
    // vorbisfile keeps the address of m_reader, so a copied object would still read through the
    // first one's reader.
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;

    OggVorbis_File* File() { return m_open ? &m_file : nullptr; }

private:
    MemoryReader m_reader;
    OggVorbis_File m_file{};
    bool m_open = false;
};

std::optional<PcmInfo> InfoOf(OggVorbis_File* file) {
    const vorbis_info* info = ov_info(file, -1);
    if (!info || info->rate <= 0 || info->channels < 1 || info->channels > 2) return std::nullopt;
    const ogg_int64_t frames = ov_pcm_total(file, -1);
    // At 44100 Hz the limit of 900 seconds is 39,690,000 frames; a negative total is vorbisfile's
    // error value.
    if (frames < 0 || static_cast<double>(frames) > OggDecoder::MAX_SECONDS * static_cast<double>(info->rate)) {
        return std::nullopt;
    }
    PcmInfo out;
    out.SampleRate = static_cast<int>(info->rate);
    out.Channels = info->channels;
    out.Frames = static_cast<std::uint64_t>(frames);
    return out;
}

// The page checksum of the container: CRC-32, polynomial 0x04C11DB7, not
// reflected, initial value 0, computed with the checksum field as zeros.
std::uint32_t PageChecksum(std::span<const std::uint8_t> page) {
    // Built once, on the first call: the CRC effect of each possible top byte, so the loop below
    // takes a byte at a time instead of a bit.
    static const auto TABLE = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            table[i] = r;
        }
        return table;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ TABLE[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

// Walks the pages from the first byte to the last.
bool PagesAreWhole(std::span<const std::uint8_t> bytes, std::string* why) {
    constexpr std::size_t HEADER = 27;
    constexpr std::uint8_t END_OF_STREAM = 0x04;
    std::size_t pos = 0;
    bool lastEndsStream = false;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return Refuse(why, "it is not an Ogg stream");
    while (pos < bytes.size()) {
        const std::uint8_t* page = bytes.data() + pos;
        // Each length is checked before the bytes it covers are read: fixed header, then segment
        // table, then body.
        if (bytes.size() - pos < HEADER) return Refuse(why, "it ends inside a page header");
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return Refuse(why, "a page does not start where one should");
        const std::size_t segments = page[26];
        if (bytes.size() - pos < HEADER + segments) return Refuse(why, "it ends inside a page header");
        std::size_t body = 0;
        // The table's entries add up to the body length: two entries of 255 and 10 give 265, and a
        // page of 27 + 2 + 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) body += page[HEADER + i];
        const std::size_t size = HEADER + segments + body;
        if (bytes.size() - pos < size) return Refuse(why, "it ends inside a page");
        const std::uint32_t stored = static_cast<std::uint32_t>(page[22]) | static_cast<std::uint32_t>(page[23]) << 8 |
                                     static_cast<std::uint32_t>(page[24]) << 16 |
                                     static_cast<std::uint32_t>(page[25]) << 24;
        if (PageChecksum({page, size}) != stored) return Refuse(why, "a page is damaged");
        // Overwritten by each page, so after the loop it speaks for the last one only.
        lastEndsStream = (page[5] & END_OF_STREAM) != 0;
        pos += size;
    }
    if (!lastEndsStream) return Refuse(why, "its last page does not end the stream");
    return true;
}

}  // namespace

std::uint32_t PcmInfo::LengthMs() const {
    if (SampleRate <= 0) return 0;
    // Multiplies first to keep the milliseconds: 66150 frames at 44100 Hz give 1500, where
    // dividing first would give 1000.
    return static_cast<std::uint32_t>(Frames * 1000 / static_cast<std::uint64_t>(SampleRate));
}

std::optional<PcmInfo> OggDecoder::ReadInfo(std::span<const std::uint8_t> bytes) {
    OpenStream stream(bytes);
    if (!stream.File()) return std::nullopt;
    return InfoOf(stream.File());
}

std::optional<PcmData> OggDecoder::Decode(std::span<const std::uint8_t> bytes) {
    OpenStream stream(bytes);
    if (!stream.File()) return std::nullopt;
    const auto info = InfoOf(stream.File());
    if (!info) return std::nullopt;

    PcmData out;
    out.Info = *info;
    // The cap in InfoOf bounds this reserve, whatever length the stream claims.
    const std::size_t expected = static_cast<std::size_t>(info->Frames) * static_cast<std::size_t>(info->Channels);
    out.Samples.reserve(expected);
    char chunk[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 2-byte, signed values, which the memcpy below copies as
        // std::int16_t.
        const long got = ov_read(stream.File(), chunk, sizeof chunk, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            if (got == OV_HOLE) continue;  // a gap in the stream: keep what follows
            return std::nullopt;
        }
        // A chained stream that changes its layout midway cannot go into one buffer.
        const vorbis_info* now = ov_info(stream.File(), section);
        if (!now || now->channels != info->Channels || now->rate != info->SampleRate) return std::nullopt;
        // Never past the length the headers promised, which the cap checked.
        const std::size_t values =
            std::min(static_cast<std::size_t>(got) / sizeof(std::int16_t), expected - out.Samples.size());
        // The expected length has been reached; anything further is dropped.
        if (values == 0) break;
        const std::size_t at = out.Samples.size();
        out.Samples.resize(at + values);
        std::memcpy(out.Samples.data() + at, chunk, values * sizeof(std::int16_t));
    }
    // Holes or an early end can leave fewer frames than promised, so the count is taken from the
    // samples; IsComplete relies on this to spot a short stream.
    out.Info.Frames = out.Samples.size() / static_cast<std::size_t>(info->Channels);
    return out;
}

bool OggDecoder::IsComplete(std::span<const std::uint8_t> bytes, std::string* why) {
    if (bytes.empty()) return Refuse(why, "it is empty");
    // The page walk decodes nothing, so a body cut short is refused before the costly full decode
    // below.
    if (!PagesAreWhole(bytes, why)) return false;
    const auto info = ReadInfo(bytes);
    if (!info) return Refuse(why, "it is not audio the game can play");
    const auto pcm = Decode(bytes);
    if (!pcm || pcm->Info.Frames < info->Frames) return Refuse(why, "it does not decode to its full length");
    return true;
}

}  // namespace engine::audio
