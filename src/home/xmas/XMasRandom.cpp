/*
 * Serves all calls from one generator, created and seeded on first use, so Seed restarts the
 * sequence that Range and Percent share.
 */
#include "home/xmas/XMasRandom.h"

namespace Quofen::Tessiro {

std::mt19937& XMasRandom::Engine()
{
    static std::mt19937 random{std::random_device{}()};
    return random;
}

void XMasRandom::Seed(uint32_t seed) { Engine().seed(seed); }

// `from` must not be greater than `to`.
int XMasRandom::Range(int from, int to) { return std::uniform_int_distribution<int>(from, to)(Engine()); }

float XMasRandom::Percent() { return std::uniform_real_distribution<float>(0.0f, 100.0f)(Engine()); }

} // namespace Quofen::Tessiro
