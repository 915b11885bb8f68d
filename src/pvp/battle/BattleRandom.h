#pragma once
// The one random source of battles (the bot's identity, whether the player
// beats it, its live and final scores). Seeded from the device unless a run
// or a test fixes the seed, so a bot battle can be repeated.
#include <cstdint>
#include <random>

namespace Quofen {

class BattleRandom {
public:
    static void Seed(uint32_t seed);
    // A whole number from `from` to `to`, both included.
    static int Range(int from, int to);
    // A uniform number in [0, 1], both ends included.
    static float Uniform01();
    // A whole number r with 0 <= r < d for d > 0, d < r <= 0 for d < 0, 0 for d = 0.
    static int Toward(int d);

private:
    static std::mt19937& Engine();
};

}  // namespace Quofen
