/*
 * Runs mono samples through the Vorbis encoder and packs the result into Ogg pages in memory.
 * Encode sets up the encoder, writes the three header packets, feeds the samples in chunks and
 * then signals the end. After every chunk, drain moves finished blocks through packets into pages,
 * which Append copies to the result. SerialFor can supply the serial that Encode wants.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace tools::songgen {
namespace {

// Copies the page at once, since its memory belongs to the stream and is reused by later calls.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

int OggWriter::SerialFor(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    // Unsigned bytes and 32-bit wrap-around give the same hash whether char is signed or not.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // Dropping the top bit keeps the result from being negative.
    return static_cast<int>(hash & 0x7fffffff);
}

std::vector<std::uint8_t> OggWriter::Encode(const std::vector<float>& samples, int sampleRate, int serial,
                                            const std::string& title, const std::string& artist) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", artist.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<std::uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Audio starts on a fresh page, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here because the bitrate step below hands them out.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
            }
        }
    };
    constexpr std::size_t CHUNK = 4096;
    for (std::size_t at = 0; at < samples.size(); at += CHUNK) {
        const std::size_t count = std::min(CHUNK, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        // buffer[0] is the one channel; 10000 samples arrive as 4096, 4096 and 1808.
        for (std::size_t i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // A count of zero marks the end of the stream, so drain can take out the remaining blocks.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Released in reverse order of set-up: the dsp state refers to info, which therefore goes
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace tools::songgen
