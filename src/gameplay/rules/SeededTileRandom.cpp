/*
 * Draws tile columns from a Mersenne Twister engine, so the same seed and the same calls repeat
 * the same columns.
 */
#include "gameplay/rules/SeededTileRandom.h"

namespace Quofen::Brevani {

SeededTileRandom::SeededTileRandom(std::uint32_t seed) : m_engine(seed) {}

SeededTileRandom SeededTileRandom::FromDevice() {
    std::random_device device;
    return SeededTileRandom(device());
}

int SeededTileRandom::Range(int minInclusive, int maxExclusive) {
    // An empty or one-value range returns its minimum without advancing the engine.
    if (maxExclusive - minInclusive <= 1) return minInclusive;
    // The distribution includes both ends, hence the minus one.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(m_engine);
}

} // namespace Quofen::Brevani
