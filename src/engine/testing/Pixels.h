#pragma once
// Reading colours out of a drawn frame in tests.
#include <cstdint>
#include <cstdlib>

namespace engine::testing {

struct Rgb {
    int r, g, b;
};

// A frame pixel is RGBA8 with R first in memory.
inline Rgb Unpack(uint32_t rgba) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rgba);
    return {bytes[0], bytes[1], bytes[2]};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace engine::testing
