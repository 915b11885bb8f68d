#pragma once
// The one random source of the Christmas draw (the bag's order, the reward
// picked, the claw machine's looks). Seeded from the device unless a run or
// a test fixes the seed, so a draw can be repeated.
#include <cstdint>
#include <random>

namespace Quofen::Tessiro {

class XMasRandom {
public:
    static void Seed(uint32_t seed);
    // A whole number from `from` to `to`, both included.
    static int Range(int from, int to);
    // A uniform number in [0, 100).
    static float Percent();

private:
    static std::mt19937& Engine();
};

} // namespace Quofen::Tessiro
