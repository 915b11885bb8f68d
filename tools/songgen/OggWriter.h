#pragma once
// Mono float samples to Ogg Vorbis bytes. The stream's serial number comes
// from the caller, so the same samples always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace tools::songgen {

class OggWriter {
public:
    static std::vector<std::uint8_t> Encode(const std::vector<float>& samples, int sampleRate, int serial,
                                            const std::string& title, const std::string& artist);
    // A stable serial number for a file name (FNV-1a).
    static int SerialFor(const std::string& name);
};

}  // namespace tools::songgen
